#include "shell/ProgramOptions.h"

#include "shell/SettingsKeys.h"

namespace quibblo {

using namespace settings;

void ProgramOptions::Load(const CConfig& config) {
    const ProgramOptions defaults;
    AlwaysOnTop = config.GetInt(kOptionsSection, kAlwaysOnTop, defaults.AlwaysOnTop);
    AlwaysHint = config.GetInt(kOptionsSection, kAlwaysHint, defaults.AlwaysHint);
    MinimizeToTray = config.GetInt(kOptionsSection, kMinimizeToTray, defaults.MinimizeToTray);
    AlwaysPlayAgain = config.GetInt(kOptionsSection, kAlwaysPlayAgain, defaults.AlwaysPlayAgain);
    PlayTime = config.GetInt(kOptionsSection, kPlayTime, defaults.PlayTime);
    NewGameIfStuck = config.GetInt(kOptionsSection, kNewGameIfStuck, defaults.NewGameIfStuck);
    PlaySoundStartup2 = config.GetInt(kOptionsSection, kPlaySoundStartup, defaults.PlaySoundStartup2);
    SoundFile = config.GetString(kOptionsSection, kSoundFile, defaults.SoundFile);
    PlaySpeed = config.GetInt(kOptionsSection, kPlaySpeed, defaults.PlaySpeed);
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
