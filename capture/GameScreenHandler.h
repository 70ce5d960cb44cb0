#pragma once

#include "capture/GameScreen.h"
#include "capture/GameScreenTable.h"
#include "capture/PixelSource.h"

namespace quibblo {

class Board;
class MoveExecutor;

// Recognises which of the game's screens the capture of the game area shows
// (its x starts at the capture offset of the game area) and acts on it: a splash,
// message, new-game or score screen gets its status text, its button picture
// for the view (in the GameScreen), and its button pressed through the executor so that play goes on; the playing
// board (normal or click mode) sets boardValid and clickMode; anything else
// reads as "Waiting". True when a screen other than the board was handled.
// Runs inside a board read, with boardLock held.
bool HandleGameScreen(Board& board, MoveExecutor& executor, GameScreen& screen, const PixelSource& capture);

// True when the capture of the game area shows one of the dialog screens of
// that kind; nothing is pressed.
bool ShowsDialogScreen(const PixelSource& capture, ScreenKind kind);

}  // namespace quibblo
