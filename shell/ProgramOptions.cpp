/*
 * Moves the options between the fields and the settings file. Load takes one snapshot and brings
 * numbers into range. Save compares the fields with an earlier copy and writes only what is
 * needed, so the caller has to keep the options as they were before the user's changes.
 */
#include "shell/ProgramOptions.h"

#include <algorithm>

#include "shell/PlaySpeedScale.h"
#include "shell/SettingsKeys.h"

namespace quibblo {

using namespace settings;

namespace {

// The play-time list's entries: 0 (never stop) to 6.
constexpr int kLastPlayTime = 6;

}  // namespace

void ProgramOptions::Load(const SettingsFile& config) {
    // Fallbacks come from a fresh object and not from the current fields, so loading again resets
    // an option whose key has gone.
    const ProgramOptions defaults;
    const SettingsSnapshot settings = config.Read();
    const auto flag = [&](const char* key, int fallback) {
        return settings.GetInt(kOptionsSection, key, fallback) != 0 ? 1 : 0;
    };
    AlwaysOnTop = flag(kAlwaysOnTop, defaults.AlwaysOnTop);
    AlwaysHint = flag(kAlwaysHint, defaults.AlwaysHint);
    MinimizeToTray = flag(kMinimizeToTray, defaults.MinimizeToTray);
    AlwaysPlayAgain = flag(kAlwaysPlayAgain, defaults.AlwaysPlayAgain);
    PlayTime = settings.GetInt(kOptionsSection, kPlayTime, defaults.PlayTime);
    // An unknown index falls back to 0 and not to the nearer end: 9 gives 0, not 6.
    if (PlayTime < 0 || PlayTime > kLastPlayTime) {
        PlayTime = 0;
    }
    NewGameIfStuck = flag(kNewGameIfStuck, defaults.NewGameIfStuck);
    PlaySoundStartup2 = flag(kPlaySoundStartup, defaults.PlaySoundStartup2);
    SoundFile = settings.GetString(kOptionsSection, kSoundFile, defaults.SoundFile);
    // Uses the same snapshot, so the speed and its limits belong together. With ends of 300 and
    // 5000, a stored 50 becomes 300.
    const PlaySpeedScale scale = ReadPlaySpeedScale(settings);
    PlaySpeed = std::clamp(settings.GetInt(kOptionsSection, kPlaySpeed, defaults.PlaySpeed), scale.min, scale.max);
    Strategy = settings.GetString(kOptionsSection, kStrategy, defaults.Strategy);
}

SettingsWriteResult ProgramOptions::Save(SettingsFile& config, const ProgramOptions& before) const {
    // Taken before the first write, so Has tells which keys the file held when saving began.
    const SettingsSnapshot stored = config.Read();
    SettingsWriteResult first;
    // Keeps only the first failure: once `first` holds one, later results are dropped, but the
    // writes still go on.
    auto keep = [&first](SettingsWriteResult result) {
        if (first && !result) {
            first = std::move(result);
        }
    };
    // Compares with the earlier options and not with the file. An unchanged 0 is still written
    // when its key is absent, while a stored value that Load had to adjust stays as it is until
    // the user changes the option.
    const auto number = [&](const char* key, int value, int old) {
        if (value != old || !stored.Has(kOptionsSection, key)) {
            keep(config.WriteInt(kOptionsSection, key, value));
        }
    };
    const auto text = [&](const char* key, const std::string& value, const std::string& old) {
        if (value != old || !stored.Has(kOptionsSection, key)) {
            keep(config.WriteString(kOptionsSection, key, value));
        }
    };
    number(kAlwaysOnTop, AlwaysOnTop, before.AlwaysOnTop);
    number(kAlwaysHint, AlwaysHint, before.AlwaysHint);
    number(kMinimizeToTray, MinimizeToTray, before.MinimizeToTray);
    number(kAlwaysPlayAgain, AlwaysPlayAgain, before.AlwaysPlayAgain);
    number(kPlayTime, PlayTime, before.PlayTime);
    number(kNewGameIfStuck, NewGameIfStuck, before.NewGameIfStuck);
    number(kPlaySoundStartup, PlaySoundStartup2, before.PlaySoundStartup2);
    text(kSoundFile, SoundFile, before.SoundFile);
    number(kPlaySpeed, PlaySpeed, before.PlaySpeed);
    text(kStrategy, Strategy, before.Strategy);
    return first;
}

}  // namespace quibblo
