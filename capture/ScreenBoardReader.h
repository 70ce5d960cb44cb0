#pragma once

#include <cstdint>

#include "capture/CExtBitmap.h"
#include "engine/BoardReader.h"
#include "platform/Geometry.h"

namespace quibblo {

class Board;

// Keeps the Board's gameWindow valid, finding the game window when needed;
// sets the status text when there is none or the game is not located yet.
bool EnsureGameWindow(Board& board);

// Locates the game anchor, then, under boardLock, captures the game area,
// recognises the screen and reads the playing board into liveGrid, resolved.
// True when the playing board was read.
bool LocateAndRead(Board& board);

// How one attempt at reading the capture rectangle ended.
enum class ReadAttempt {
    Finished,  // the read is over; boardValid tells whether a board was read
    Busy,      // pieces are moving; the read must be repeated
};

// One attempt: capture the rectangle (screen coordinates) and read it. A busy
// board waits 200 ms (cut short by the Board's stop request) before returning
// Busy. The caller holds boardLock.
ReadAttempt ReadBoard(Board& board, const platform::Rect& captureRect);

// Reads an already captured game area (its x starting at captureOffsetX of
// the game area): screens, layout, busy check, grid or loose pieces. The
// caller holds boardLock.
ReadAttempt ReadCapture(Board& board, const CExtBitmap& capture);

// The longest a read waits for a busy board before it gives up with
// "Waiting"; the next search tries again.
inline constexpr std::uint32_t kBusyRetryMs = 200;
inline constexpr std::uint32_t kBusyGiveUpMs = 5000;

// The read that every move search starts with: EnsureGameWindow, then
// LocateAndRead.
class ScreenBoardReader final : public BoardReader {
public:
    bool ReadBoard(Board& board) override;
};

// The one screen reader; install it with Board::SetReader.
BoardReader& ScreenReader();

}  // namespace quibblo
