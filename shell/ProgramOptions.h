#pragma once

#include <string>

#include "shell/SettingsFile.h"

namespace quibblo {

// The user's options while the program runs. Flags keep the integer as read;
// any non-zero value means on. Loading neither checks nor limits a value.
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

    // Fills every field from section "OPTIONS", with one read of the file;
    // a missing key gives the default above.
    void Load(const SettingsFile& config);
    void Load() { Load(SettingsFile()); }
    // Writes every field to section "OPTIONS", in field order. Every write
    // is tried; the result is the first that failed, if any.
    SettingsWriteResult Save(SettingsFile& config) const;
    SettingsWriteResult Save() const {
        SettingsFile config;
        return Save(config);
    }

    bool operator==(const ProgramOptions&) const = default;
};

}  // namespace quibblo
