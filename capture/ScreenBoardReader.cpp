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
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/Layout.h"
#include "engine/MoveExecutor.h"
#include "engine/StatusTexts.h"

namespace quibblo {

namespace {

using game_geometry::kCaptureOffsetX;
// A display of this depth is paletted, which recognition cannot read.
constexpr int kPalettedDepth = 8;
// After this many unrecognised screens the game window is looked for anew.
constexpr int kWaitingLimit = 10;

bool IsSet(platform::Point p) { return p.x != 0 || p.y != 0; }

// "Waiting", in lower case while the zoom reset of a browser window is still
// due: the user sees that the assistant waits for that window to come to the
// front. A window that is no browser gets no reset, so the word stays as it is.
std::string WaitingText(const GameScreen& screen, const platform::Desktop& desktop) {
    std::string text(StatusText::Waiting);
    if (screen.zoomResetPending && IsBrowserWindow(desktop, screen.Window())) {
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
    executor.placement.gameWindow = platform::kNoWindow;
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

bool ScreenBoardReader::ReadBoard(Board& board) { return &board == &board_ && EnsureGameWindow() && LocateAndRead(); }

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

std::optional<platform::Rect> ScreenBoardReader::GameAreaOnScreen() const {
    const std::optional<platform::WindowInfo> window = executor_.desktop.Window(executor_.placement.gameWindow.load());
    const platform::Point anchor = executor_.placement.gameAnchor.load();
    if (!window || !IsSet(anchor)) {
        return std::nullopt;
    }
    return GameAreaRect(window->outer, anchor);
}

bool ScreenBoardReader::WaitForScreen(ScreenKind kind) {
    constexpr std::uint32_t kPollMs = 100;
    for (std::uint32_t waited = 0;; waited += kPollMs) {
        const std::optional<platform::Rect> captureRect = GameAreaOnScreen();
        if (!captureRect) {
            return false;
        }
        PixelBuffer capture;
        int depth = 0;
        if (capture.CaptureScreenRect(executor_.desktop, *captureRect, depth) && ShowsDialogScreen(capture, kind)) {
            return true;
        }
        if (waited >= kScreenWaitMs || !executor_.clock.SleepUnlessStopped(kPollMs, board_.stopRequest)) {
            return false;
        }
    }
}

bool ScreenBoardReader::EnsureGameWindow() {
    GamePlacement& placement = executor_.placement;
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
    if (!IsSet(placement.gameAnchor.load())) {
        board_.statusText.Set(WaitingText(gameScreen, executor_.desktop));
    }
    return true;
}

bool ScreenBoardReader::LocateAndRead() {
    Board& board = board_;
    GamePlacement& placement = executor_.placement;
    if (!gameScreen.LocateAnchor()) {
        board.statusText.Set(WaitingText(gameScreen, executor_.desktop));
        return false;
    }
    // The anchor belongs to the window the search looked in; the moves and
    // clicks must go to that same window.
    const platform::WindowHandle locatedWindow = gameScreen.Window();
    if (locatedWindow != placement.gameWindow.load()) {
        placement.gameWindow = locatedWindow;
        placement.lastGameWindow = locatedWindow;
    }

    std::lock_guard lock(board.boardLock);
    const std::optional<platform::Rect> captureRect = GameAreaOnScreen();
    if (!captureRect) {
        return false;
    }

    std::uint32_t waited = 0;
    while (ReadRect(*captureRect) == ReadAttempt::Busy) {
        waited += kBusyRetryMs;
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
    if (board.boardValid && !board.clickMode) {
        grid_rules::RuleScratch scratch;
        grid_rules::Resolve(board.Shape(), board.liveGrid, scratch);
        // Only the deep search weighs the rows to come; the other
        // strategies' reads stay at one capture.
        board.movesUntilNewRow =
            board.strategy.load() == SearchStrategy::Deep ? ReadCounterStrip(*captureRect).value_or(0) : 0;
    }
    return board.boardValid;
}

std::optional<int> ScreenBoardReader::ReadCounterStrip(const platform::Rect& captureRect) {
    using game_geometry::kCaptureOffsetX;
    // The board capture starts at the game area's capture offset; the strip
    // ends there.
    const platform::Rect strip{captureRect.left - kCaptureOffsetX + kNextRowStripLeft,
                               captureRect.top + kNextRowStripTop, captureRect.left,
                               captureRect.top + kNextRowStripBottom};
    PixelBuffer capture;
    int depth = 0;
    if (!capture.CaptureScreenRect(executor_.desktop, strip, depth)) {
        return std::nullopt;
    }
    return ReadNextRowCounter(capture);
}

ReadAttempt ScreenBoardReader::ReadRect(const platform::Rect& captureRect) {
    Board& board = board_;
    if (executor_.input.IsPrimaryButtonHeld()) {
        board.statusText.Set(std::string(StatusText::Waiting));
        board.boardValid = false;
        return ReadAttempt::Finished;
    }
    // The first attempt reads what the anchor search captured this cycle.
    int depth = 0;
    std::shared_ptr<const PixelBuffer> capture = gameScreen.TakeGameAreaCapture(captureRect, depth);
    if (!capture) {
        auto fresh = std::make_shared<PixelBuffer>();
        if (!fresh->CaptureScreenRect(executor_.desktop, captureRect, depth)) {
            ReportUnreadable(board, executor_, StatusText::Waiting);
            return ReadAttempt::Finished;
        }
        capture = std::move(fresh);
    }
    if (depth == kPalettedDepth) {
        ReportUnreadable(board, executor_, StatusText::PaletteDisplay);
        return ReadAttempt::Finished;
    }
    return ReadCapture(*capture);
}

ReadAttempt ScreenBoardReader::ReadCapture(const PixelBuffer& capture) {
    Board& board = board_;
    if (HandleGameScreen(board, executor_, gameScreen, capture)) {
        board.boardValid = false;
        return ReadAttempt::Finished;
    }
    if (!board.boardValid) {
        if (board.waitingCount > kWaitingLimit) {
            executor_.placement.gameWindow = platform::kNoWindow;
        }
        return ReadAttempt::Finished;
    }

    int columnsRead = kDefaultColumnsRead;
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
    board.columns = columnsRead;
    grid_rules::CopyGrid(board.Shape(), board.liveGrid, board.stagingGrid);
    return ReadAttempt::Finished;
}

}  // namespace quibblo
