/*
 * Reads the game's board from the screen into the shared Board and starts new games by clicking
 * through the pause dialog. A read first makes sure of a game window, then locates the anchor,
 * captures the game area and recognises its contents, repeating the capture while the board is
 * busy. Captures pass through ReadAtScale, so recognition sees game-sized pixels whatever the
 * display scale. Two results travel separately: ReadAttempt says whether to try again, while
 * boardValid says whether the board can be used. Clearing placement.gameWindow is how a failed
 * step makes the next read search for the window anew.
 */
#include "capture/ScreenBoardReader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>

#include "capture/BoardReadSteps.h"
#include "capture/BrowserWindow.h"
#include "capture/GameAreaRect.h"
#include "capture/GameScreenHandler.h"
#include "capture/ScaledGameArea.h"
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/Layout.h"
#include "engine/MoveExecutor.h"
#include "engine/StatusTexts.h"

namespace quibblo {

namespace {

// A display of this depth is paletted, which recognition cannot read.
constexpr int kPalettedDepth = 8;
// After this many unrecognised screens the game window is looked for anew.
constexpr int kWaitingLimit = 10;

// "Waiting", in lower case while the zoom reset of a browser window is still
// due: the user sees that the assistant waits for that window to come to the
// front. A window that is no browser gets no reset, so the word stays as it is.
std::string WaitingText(const GameScreen& screen, const platform::Desktop& desktop) {
    std::string text(StatusText::Waiting);
    if (screen.zoomResetPending && IsBrowserWindow(desktop, screen.Window())) {
        // The cast matters because tolower is undefined for negative values other than EOF, which
        // a plain char may hold.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    }
    return text;
}

// The status when the game window cannot be read: the given text while the
// last game window still exists, "Game not found" once it is gone.
void ReportUnreadable(Board& board, MoveExecutor& executor, std::string_view whileWindowExists) {
    const bool exists = executor.desktop.IsWindow(executor.placement.lastGameWindow.load());
    board.statusText.Set(std::string(exists ? whileWindowExists : StatusText::GameNotFound));
    board.boardValid = false;
    // Only the current handle is dropped; lastGameWindow stays, so that later reads can still tell
    // a waiting game from one that is gone.
    executor.placement.gameWindow = platform::kNoWindow;
}

// Runs read on the capture as the game area at its own size: the capture
// itself at 100 %, read back from it (ScaledGameArea) above.
template <typename Read>
auto ReadAtScale(const PixelBuffer& capture, const GameAreaPlace& place, Read read) {
    if (place.mapping.Scale().IsOneToOne()) {
        return read(static_cast<const PixelSource&>(capture));
    }
    // The picture refers to the capture's pixels and lives only for this call, so read must not
    // keep the reference it is given. The shift makes x = 0 mean game-area column kCaptureOffsetX,
    // as in the capture itself, so the same recognition coordinates serve both branches.
    const ScaledGameArea picture(RowsOf(capture), GameOriginInCapture(place.outer, place.mapping, place.capture),
                                 place.mapping.Scale(), {game_geometry::kCaptureOffsetX, 0});
    return read(static_cast<const PixelSource&>(picture));
}

void UseLayout(Board& board, const LayoutTemplate& layout) {
    const std::optional<Layout> values = FindLayout(layout.layoutIndex);
    board.layoutIndex = values->index;
    board.minGroup = values->minGroup;
    board.boardLeft = values->boardLeft;
}

}  // namespace

ScreenBoardReader::ScreenBoardReader(Board& board, MoveExecutor& executor)
    : gameScreen(executor), board_(board), executor_(executor) {}

// Serves only the board given at construction, compared by address. The order counts:
// LocateAndRead runs only after a window has been secured.
bool ScreenBoardReader::ReadBoard(Board& board) { return &board == &board_ && EnsureGameWindow() && LocateAndRead(); }

// Each click is sent only after the screen it belongs to is expected: the second click waits for
// the Resume dialog, since that point means something else on the running game. True means that
// the new-game prompt is showing; answering it is left to the caller.
bool ScreenBoardReader::StartNewGame(Board& board) {
    if (&board != &board_ || !board.playFlag) {
        return false;
    }
    executor_.ClickGamePoint(kPauseButtonClick);
    if (!WaitForScreen(ScreenKind::Resume)) {
        return false;
    }
    executor_.ClickGamePoint(kPausedNewGameClick);
    return WaitForScreen(ScreenKind::NewGamePrompt);
}

// Takes the window's position and the mapping afresh on each call, and gives nothing unless both
// are there.
std::optional<GameAreaPlace> ScreenBoardReader::GameAreaOnScreen() const {
    const std::optional<platform::WindowInfo> window = executor_.desktop.Window(executor_.placement.gameWindow.load());
    const std::optional<GameMapping> mapping = executor_.placement.Mapping();
    if (!window || !mapping) {
        return std::nullopt;
    }
    return GameAreaPlace{GameAreaRect(window->outer, *mapping), window->outer, *mapping};
}

// Looks at least once, then again after each pause. The limit counts only the pauses, not the time
// spent capturing: a limit of 300 ms would allow looks at 0, 100, 200 and 300.
bool ScreenBoardReader::WaitForScreen(ScreenKind kind) {
    constexpr std::uint32_t kPollMs = 100;
    for (std::uint32_t waited = 0;; waited += kPollMs) {
        // Asked anew on every round so that a window moved meanwhile is still captured in the
        // right place. A lost window ends the wait, whereas a failed capture merely leads to
        // another round.
        const std::optional<GameAreaPlace> place = GameAreaOnScreen();
        if (!place) {
            return false;
        }
        PixelBuffer capture;
        int depth = 0;
        if (capture.CaptureScreenRect(executor_.desktop, place->capture, depth) &&
            ReadAtScale(capture, *place, [kind](const PixelSource& area) { return ShowsDialogScreen(area, kind); })) {
            return true;
        }
        if (waited >= kScreenWaitMs || !executor_.clock.SleepUnlessStopped(kPollMs, board_.stopRequest)) {
            return false;
        }
    }
}

// Keeps the current window as long as it exists and searches only otherwise. Desktop access is
// checked first, and its status text takes precedence over any about the window.
bool ScreenBoardReader::EnsureGameWindow() {
    GamePlacement& placement = executor_.placement;
    if (const auto noAccess = DesktopAccessStatus(executor_.desktop.Access())) {
        board_.statusText.Set(std::string(*noAccess));
        board_.boardValid = false;
        return false;
    }
    const platform::WindowHandle current = placement.gameWindow.load();
    if (current != platform::kNoWindow && executor_.desktop.IsWindow(current)) {
        return true;
    }
    placement.gameWindow = platform::kNoWindow;
    if (!gameScreen.FindGameWindow()) {
        const bool lastExists = executor_.desktop.IsWindow(placement.lastGameWindow.load());
        board_.statusText.Set(std::string(lastExists ? StatusText::Waiting : StatusText::GameNotFound));
        return false;
    }
    const platform::WindowHandle found = gameScreen.Window();
    placement.gameWindow = found;
    placement.lastGameWindow = found;
    // A window without a mapping still counts as found: the status says that the assistant waits,
    // and LocateAndRead goes on to look for the anchor.
    if (!placement.Mapping()) {
        board_.statusText.Set(WaitingText(gameScreen, executor_.desktop));
    }
    return true;
}

bool ScreenBoardReader::LocateAndRead() {
    Board& board = board_;
    GamePlacement& placement = executor_.placement;
    if (!gameScreen.LocateAnchor()) {
        board.statusText.Set(gameScreen.scaleUnmeasured ? std::string(StatusText::ScaleUnmeasured)
                                                        : WaitingText(gameScreen, executor_.desktop));
        return false;
    }
    // The anchor belongs to the window the search looked in; the moves and
    // clicks must go to that same window.
    const platform::WindowHandle locatedWindow = gameScreen.Window();
    if (locatedWindow != placement.gameWindow.load()) {
        placement.gameWindow = locatedWindow;
        placement.lastGameWindow = locatedWindow;
    }

    // Held until the read is over, pauses between busy attempts included, so another thread
    // wanting boardLock may wait that long. The anchor search above runs before it is taken.
    std::lock_guard lock(board.boardLock);
    const std::optional<GameAreaPlace> place = GameAreaOnScreen();
    if (!place) {
        return false;
    }

    std::uint32_t waited = 0;
    // The pause itself is made in ReadCapture; here it is only added up. With a retry time of 50
    // and a limit of 200, the fourth busy attempt would give up.
    while (ReadRect(*place) == ReadAttempt::Busy) {
        waited += kBusyRetryMs;
        // ReadCapture ignores whether its pause was cut short, so a stop request has to be noticed
        // here.
        if (board.stopRequest.IsRaised()) {
            board.boardValid = false;
            return false;
        }
        if (waited >= kBusyGiveUpMs) {
            board.statusText.Set(std::string(StatusText::Waiting));
            board.boardValid = false;
            return false;
        }
    }
    // Finished may also mean a failed read, so validity is tested separately. In click mode
    // neither the grid rules nor the row counter are touched.
    if (board.boardValid && !board.clickMode) {
        grid_rules::RuleScratch scratch;
        grid_rules::Resolve(board.Shape(), board.liveGrid, scratch);
        // Only the deep search weighs the rows to come; the other
        // strategies' reads stay at one capture.
        board.movesUntilNewRow =
            board.strategy.load() == SearchStrategy::Deep ? ReadCounterStrip(*place).value_or(0) : 0;
    }
    return board.boardValid;
}

// The strip ends at kCaptureOffsetX, where the board capture begins, so it needs a capture of its
// own.
std::optional<int> ScreenBoardReader::ReadCounterStrip(const GameAreaPlace& place) {
    const platform::Rect inWindow = place.mapping.AreaToWindow(
        {kNextRowStripLeft, kNextRowStripTop, game_geometry::kCaptureOffsetX, kNextRowStripBottom});
    // AreaToWindow counts from the window's corner; adding the outer position gives screen
    // coordinates, so 30 in a window at 200 becomes 230.
    const platform::Rect strip{place.outer.left + inWindow.left, place.outer.top + inWindow.top,
                               place.outer.left + inWindow.right, place.outer.top + inWindow.bottom};
    PixelBuffer capture;
    int depth = 0;
    if (!capture.CaptureScreenRect(executor_.desktop, strip, depth)) {
        return std::nullopt;
    }
    if (place.mapping.Scale().IsOneToOne()) {
        return ReadNextRowCounter(capture);
    }
    // Shifted by the strip's corner, the picture has its (0, 0) where the unscaled capture has it,
    // and ReadNextRowCounter can use one set of coordinates.
    const ScaledGameArea picture(RowsOf(capture), GameOriginInCapture(place.outer, place.mapping, strip),
                                 place.mapping.Scale(), {kNextRowStripLeft, kNextRowStripTop});
    return ReadNextRowCounter(picture);
}

ReadAttempt ScreenBoardReader::ReadRect(const GameAreaPlace& place) {
    Board& board = board_;
    if (executor_.input.IsPrimaryButtonHeld()) {
        board.statusText.Set(std::string(StatusText::Waiting));
        board.boardValid = false;
        return ReadAttempt::Finished;
    }
    // The first attempt reads what the anchor search captured this cycle.
    int depth = 0;
    std::shared_ptr<const PixelBuffer> capture = gameScreen.TakeGameAreaCapture(place.capture, depth);
    if (!capture) {
        auto fresh = std::make_shared<PixelBuffer>();
        if (!fresh->CaptureScreenRect(executor_.desktop, place.capture, depth)) {
            ReportUnreadable(board, executor_, StatusText::Waiting);
            return ReadAttempt::Finished;
        }
        capture = std::move(fresh);
    }
    // Checked before any pixel is interpreted; depth comes from whichever capture was used.
    if (depth == kPalettedDepth) {
        ReportUnreadable(board, executor_, StatusText::PaletteDisplay);
        return ReadAttempt::Finished;
    }
    return ReadAtScale(*capture, place, [this](const PixelSource& area) { return ReadCapture(area); });
}

// Recognises one capture in stages, going from the kind of screen to the layout, the busy test and
// then the pieces. Busy asks the caller for another capture; Finished ends the attempt, with
// boardValid telling whether it succeeded.
ReadAttempt ScreenBoardReader::ReadCapture(const PixelSource& capture) {
    Board& board = board_;
    if (HandleGameScreen(board, executor_, gameScreen, capture)) {
        board.boardValid = false;
        return ReadAttempt::Finished;
    }
    // Nothing in this function sets boardValid to true, so it must already be set when
    // HandleGameScreen returns for the read to go on.
    if (!board.boardValid) {
        // The count has to exceed the limit, so the window is given up at 11, and EnsureGameWindow
        // searches again on the next read.
        if (board.waitingCount > kWaitingLimit) {
            executor_.placement.gameWindow = platform::kNoWindow;
        }
        return ReadAttempt::Finished;
    }

    int columnsRead = kDefaultColumnsRead;
    // When no layout is detected the board keeps the layout values it had, and only the column
    // count falls back to the default.
    if (const std::optional<LayoutTemplate> layout = DetectLayout(capture)) {
        UseLayout(board, *layout);
        columnsRead = layout->columnsRead;
    }
    if (IsBoardBusy(capture)) {
        executor_.clock.SleepUnlessStopped(kBusyRetryMs, board.stopRequest);
        return ReadAttempt::Busy;
    }
    if (board.clickMode) {
        ScanLoosePieces(board, capture);
        columnsRead = kMaxColumns;
    } else {
        if (ReadGrid(board, kindTemplates, capture, columnsRead) == 0) {
            board.boardValid = false;
            return ReadAttempt::Finished;
        }
        ReadEdgeMarkers(board, capture, columnsRead);
    }
    // Reached only after a completed scan; busy or failed attempts leave the previous column count
    // in place.
    board.columns = columnsRead;
    grid_rules::CopyGrid(board.Shape(), board.liveGrid, board.stagingGrid);
    return ReadAttempt::Finished;
}

}  // namespace quibblo
