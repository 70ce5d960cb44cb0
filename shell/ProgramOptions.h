#pragma once

#include <string>

#include "shell/SettingsFile.h"

namespace quibblo {

// The user's options while the program runs, each within what the options
// dialog offers.
struct ProgramOptions {
    int AlwaysOnTop = 1;
    int AlwaysHint = 1;
    int MinimizeToTray = 0;
    int AlwaysPlayAgain = 1;
    // Index of the automatic-play time limit, 0 (never stop) to 6.
    int PlayTime = 0;
    int NewGameIfStuck = 1;
    int PlaySoundStartup2 = 0;
    std::string SoundFile = "Kestrova.wav";
    // Period of one automatic-play cycle in milliseconds.
    int PlaySpeed = 800;
    // The move search's strategy by name; a name the engine does not know
    // means its default.
    std::string Strategy = "classic";

    // Fills every field from section "OPTIONS", with one read of the file; a
    // missing key gives the default above. A stored value outside what the
    // dialog offers is brought into it, with the meaning it had: a flag reads
    // as 1 when its number is not 0, a play time not in the list as 0 (no
    // limit), a play speed as the nearer end of the slider (PlaySpeedScale).
    // The file keeps what it holds.
    void Load(const SettingsFile& config);
    // Writes to section "OPTIONS", in field order, the fields that differ
    // from `before` (the options as they were loaded or last saved) and the
    // keys the file does not hold yet. A value the user did not change keeps
    // its bytes in the file. Every write is tried; the result is the first
    // that failed, if any.
    SettingsWriteResult Save(SettingsFile& config, const ProgramOptions& before) const;

    bool operator==(const ProgramOptions&) const = default;
};

}  // namespace quibblo
