#include "shell/ProgramOptions.h"

#include "shell/SettingsKeys.h"

namespace quibblo {

using namespace settings;

void ProgramOptions::Load(const SettingsFile& config) {
    const ProgramOptions defaults;
    const SettingsSnapshot settings = config.Read();
    AlwaysOnTop = settings.GetInt(kOptionsSection, kAlwaysOnTop, defaults.AlwaysOnTop);
    AlwaysHint = settings.GetInt(kOptionsSection, kAlwaysHint, defaults.AlwaysHint);
    MinimizeToTray = settings.GetInt(kOptionsSection, kMinimizeToTray, defaults.MinimizeToTray);
    AlwaysPlayAgain = settings.GetInt(kOptionsSection, kAlwaysPlayAgain, defaults.AlwaysPlayAgain);
    PlayTime = settings.GetInt(kOptionsSection, kPlayTime, defaults.PlayTime);
    NewGameIfStuck = settings.GetInt(kOptionsSection, kNewGameIfStuck, defaults.NewGameIfStuck);
    PlaySoundStartup2 = settings.GetInt(kOptionsSection, kPlaySoundStartup, defaults.PlaySoundStartup2);
    SoundFile = settings.GetString(kOptionsSection, kSoundFile, defaults.SoundFile);
    PlaySpeed = settings.GetInt(kOptionsSection, kPlaySpeed, defaults.PlaySpeed);
    Strategy = settings.GetString(kOptionsSection, kStrategy, defaults.Strategy);
}

SettingsWriteResult ProgramOptions::Save(SettingsFile& config) const {
    SettingsWriteResult first;
    auto keep = [&first](SettingsWriteResult result) {
        if (first && !result) {
            first = std::move(result);
        }
    };
    keep(config.WriteInt(kOptionsSection, kAlwaysOnTop, AlwaysOnTop));
    keep(config.WriteInt(kOptionsSection, kAlwaysHint, AlwaysHint));
    keep(config.WriteInt(kOptionsSection, kMinimizeToTray, MinimizeToTray));
    keep(config.WriteInt(kOptionsSection, kAlwaysPlayAgain, AlwaysPlayAgain));
    keep(config.WriteInt(kOptionsSection, kPlayTime, PlayTime));
    keep(config.WriteInt(kOptionsSection, kNewGameIfStuck, NewGameIfStuck));
    keep(config.WriteInt(kOptionsSection, kPlaySoundStartup, PlaySoundStartup2));
    keep(config.WriteString(kOptionsSection, kSoundFile, SoundFile));
    keep(config.WriteInt(kOptionsSection, kPlaySpeed, PlaySpeed));
    keep(config.WriteString(kOptionsSection, kStrategy, Strategy));
    return first;
}

}  // namespace quibblo
