#pragma once

#include "shell/SettingsSnapshot.h"

namespace quibblo {

// The ends and steps of the play-speed slider, in milliseconds.
struct PlaySpeedScale {
    // What the ends may be set to: a play cycle between a tenth of a second
    // and a minute.
    static constexpr int kShortest = 100;
    static constexpr int kLongest = 60000;

    int min = 300;
    int max = 5000;
    int tickStep = 250;
    int lineStep = 250;
    int pageStep = 1000;
};

// The slider's scale as the settings give it: PlaySpeedMin and PlaySpeedMax,
// each brought within kShortest..kLongest, ends in the wrong order swapped;
// ticks and arrow-key steps of a twentieth of the maximum, page steps of a
// fifth.
PlaySpeedScale ReadPlaySpeedScale(const SettingsSnapshot& settings);

}  // namespace quibblo
