#pragma once

#include "engine/GamePlacement.h"
#include "platform/Desktop.h"
#include "resources/PlainImage.h"

namespace quibblo {

// A picture of the game area alone, as the game draws it: no title bar,
// frame, browser bar or tab, and never another window. The game area is the
// rectangle of the game's size whose anchor is where the last read found it.
struct GameAreaPicture {
    enum class Outcome {
        Taken,
        NoGame,         // no game window or no anchor known
        Covered,        // another window shows over part of the game area
        CaptureFailed,  // the screen could not be read
    };
    Outcome outcome = Outcome::NoGame;
    // The picture when taken; empty otherwise.
    PlainImage image;
};

// Takes the picture now. Before capturing, the window under each point of a
// grid over the game area (and at its corners) must be the game window or
// one of its own: a window over the game is left out of the picture by
// taking no picture at all.
GameAreaPicture TakeGameAreaPicture(platform::Desktop& desktop, const GamePlacement& placement);

// A word for the report: "taken", "no game", "covered by another window",
// "screen not readable".
const char* GameAreaPictureOutcomeText(GameAreaPicture::Outcome outcome);

}  // namespace quibblo
