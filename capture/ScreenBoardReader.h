#pragma once

#include <cstdint>
#include <optional>

#include "capture/GameScreen.h"
#include "capture/KindTemplates.h"
#include "capture/PixelBuffer.h"
#include "engine/BoardReader.h"
#include "engine/GameMapping.h"
#include "platform/Geometry.h"

namespace quibblo {

class Board;
class MoveExecutor;

// Where the game area lies on the screen for one read: the rectangle
// captured (GameAreaRect), and the game window's outer rectangle and the
// mapping it was worked out from.
struct GameAreaPlace {
    platform::Rect capture;
    platform::Rect outer;
    GameMapping mapping;
};

// How one attempt at reading the capture rectangle ended.
enum class ReadAttempt {
    Finished,  // the read is over; boardValid tells whether a board was read
    Busy,      // pieces are moving; the read must be repeated
};

// The longest a read waits for a busy board before it gives up with
// "Waiting"; the next search tries again.
inline constexpr std::uint32_t kBusyRetryMs = 200;
inline constexpr std::uint32_t kBusyGiveUpMs = 5000;
// How long starting a new game waits for each of the game's screens.
inline constexpr std::uint32_t kScreenWaitMs = 2000;

// The read that every move search of one Board starts with, and the
// recognition state it keeps between reads: the screen recogniser (game
// window, anchor search, window snapshot, button picture) and the piece
// templates. It writes what it reads into its Board (grids, layout, flags,
// status) and where it found the game into the executor's placement
// (gameWindow, mapping). Board and executor must outlive the reader;
// hand the reader to the MovePlayer.
class ScreenBoardReader final : public BoardReader {
public:
    ScreenBoardReader(Board& board, MoveExecutor& executor);

    // EnsureGameWindow, then LocateAndRead; false for any Board other than
    // the reader's own.
    bool ReadBoard(Board& board) override;

    // From the playing board: presses the pause button, waits for the pause
    // dialog, presses its new-game button and waits for the new-game prompt,
    // which the next read answers. False, with nothing more pressed, when a
    // screen does not come within kScreenWaitMs, the game is not placed, or
    // the Board's stop request is raised; false for any Board other than the
    // reader's own.
    bool StartNewGame(Board& board) override;

    // Keeps the placement's gameWindow valid, finding the game window when
    // needed; sets the status text when there is none or the game is not
    // located yet.
    bool EnsureGameWindow();

    // Locates the game anchor, then, under boardLock, captures the game area,
    // recognises the screen and reads the playing board into liveGrid,
    // resolved, and, for the deep search, the next-row counter (a capture of
    // its own). True when the playing board was read.
    bool LocateAndRead();

    // One attempt: capture the game area's rectangle (screen coordinates)
    // and read it, at the place's scale. A busy board waits 200 ms (cut
    // short by the Board's stop request) before returning Busy. The caller
    // holds boardLock.
    ReadAttempt ReadRect(const GameAreaPlace& place);

    // Reads an already captured game area at its own size (its x starting
    // at the capture offset of the game area): screens, layout, busy check,
    // grid or loose pieces. The caller holds boardLock.
    ReadAttempt ReadCapture(const PixelSource& capture);

    GameScreen gameScreen;
    // The piece templates board reading compares cells with.
    const KindTemplates kindTemplates{LoadKindTemplates()};

private:
    // The game area on the screen, from the placement's window and mapping;
    // nothing when either is missing.
    std::optional<GameAreaPlace> GameAreaOnScreen() const;
    // The next-row counter, captured on its own left of the board.
    std::optional<int> ReadCounterStrip(const GameAreaPlace& place);
    // Captures the game area until it shows a dialog screen of that kind.
    bool WaitForScreen(ScreenKind kind);

    Board& board_;
    MoveExecutor& executor_;
};

}  // namespace quibblo
