#include "shell/ProgramOptions.h"

#include "shell/SettingsKeys.h"

namespace quibblo {

using namespace settings;

void ProgramOptions::Load(const CConfig& config) {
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
}

void ProgramOptions::Save(CConfig& config) const {
    config.WriteInt(kOptionsSection, kAlwaysOnTop, AlwaysOnTop);
    config.WriteInt(kOptionsSection, kAlwaysHint, AlwaysHint);
    config.WriteInt(kOptionsSection, kMinimizeToTray, MinimizeToTray);
    config.WriteInt(kOptionsSection, kAlwaysPlayAgain, AlwaysPlayAgain);
    config.WriteInt(kOptionsSection, kPlayTime, PlayTime);
    config.WriteInt(kOptionsSection, kNewGameIfStuck, NewGameIfStuck);
    config.WriteInt(kOptionsSection, kPlaySoundStartup, PlaySoundStartup2);
    config.WriteString(kOptionsSection, kSoundFile, SoundFile);
    config.WriteInt(kOptionsSection, kPlaySpeed, PlaySpeed);
}

}  // namespace quibblo
