// read SCREENSHOT.png: what the assistant sees in a picture of the game
// window: the screen, the board in the board text format, and the move it
// would show. For checking recognition against pictures of a real game.
#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "BoardInput.h"
#include "Commands.h"
#include "capture/GameScreenTable.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "resources/PngImage.h"

namespace quibblo::board_tool {

namespace {

constexpr int kExitNoGame = 1;
// The picture becomes a window at least this large, so that it counts as a
// possible game window.
constexpr int kMinWindowWidth = 451;
constexpr int kMinWindowHeight = 401;
// Enough anchor searches to sweep every region of the window once.
constexpr int kAnchorSearches = 7;
// Files larger than this are no screenshot the decoder would take.
constexpr std::streamsize kMaxFileBytes = 64 * 1024 * 1024;

// Reads the whole file; on failure returns false and says why in problem.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        problem = "cannot open the file";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size > kMaxFileBytes) {
        problem = "the file is larger than 64 MiB, more than a screenshot takes";
        return false;
    }
    if (size < 0) {
        problem = "cannot read the file";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (file.gcount() != static_cast<std::streamsize>(size)) {
        problem = "cannot read the file";
        return false;
    }
    return true;
}

// Searches the picture for the game, a region per call, and reads what it shows.
bool LocateAndReadPicture(const MoveExecutor& executor, ScreenBoardReader& reader) {
    for (int search = 0; search < kAnchorSearches; ++search) {
        if (!reader.EnsureGameWindow()) {
            return false;
        }
        reader.LocateAndRead();
        if (executor.placement.Anchor() != platform::Point{}) {
            return true;
        }
    }
    return false;
}

void PrintLoosePieces(const Board& board, std::ostream& out) {
    out << "layout " << static_cast<int>(board.layoutIndex) << '\n';
    for (const Cell& piece : board.loosePieces) {
        out << "loose " << piece.pixelX << ' ' << piece.pixelY << ' ' << CellToken(piece) << '\n';
    }
}

// The click-mode move: the search clicks the lowest loose piece.
int PrintClickMove(Board& board, MoveExecutor& executor, std::ostream& out) {
    MovePlayer player(board, executor);
    std::lock_guard lock(board.boardLock);
    player.SearchAndPlay();
    const Cell* chosen = nullptr;
    for (const Cell& piece : board.loosePieces) {
        if (piece.pixelY > 0 && (chosen == nullptr || piece.pixelY > chosen->pixelY)) {
            chosen = &piece;
        }
    }
    if (board.lastSearch.stage != SearchStage::LoosePiece || chosen == nullptr) {
        out << "{\"found\":false}\n";
    } else {
        out << "{\"found\":true,\"stage\":\"loose\",\"piece\":[" << chosen->pixelX << ',' << chosen->pixelY << "]}\n";
    }
    return kExitOk;
}

// Only the board text, for a pipe into the search command.
int PrintBoardOnly(const Board& board, ScreenKind screen, const std::string& path, CommandStreams& streams) {
    if (!board.boardValid) {
        streams.err << "quibblo-board: '" << Printable(path) << "' shows no readable board (screen "
                    << ScreenKindName(screen) << ", status " << board.statusText.Get() << ")\n";
        return kExitNoGame;
    }
    if (board.clickMode) {
        streams.err << "quibblo-board: '" << Printable(path)
                    << "' shows the loose-piece round, which has no board text\n";
        return kExitNoGame;
    }
    streams.out << FormatBoardText(board);
    return kExitOk;
}

}  // namespace

int RunRead(const std::vector<std::string>& arguments, CommandStreams& streams) {
    bool boardOnly = false;
    std::string path;
    bool havePath = false;
    for (const std::string& argument : arguments) {
        if (argument == "--board" && !boardOnly) {
            boardOnly = true;
        } else if (!havePath && argument.rfind("--", 0) != 0) {
            path = argument;
            havePath = true;
        } else {
            streams.err << kReadUsage << '\n';
            return kExitBadInput;
        }
    }
    if (!havePath) {
        streams.err << kReadUsage << '\n';
        return kExitBadInput;
    }
    std::vector<std::uint8_t> bytes;
    std::string problem;
    if (!ReadFileBytes(path, bytes, problem)) {
        streams.err << "quibblo-board: '" << Printable(path) << "': " << problem << '\n';
        return kExitBadInput;
    }
    const std::optional<PlainImage> picture = DecodePng(bytes, problem);
    if (!picture) {
        streams.err << "quibblo-board: '" << Printable(path) << "' is not a usable PNG: " << Printable(problem) << '\n';
        return kExitBadInput;
    }

    // The picture is the game window's content on an in-memory desktop; the
    // board is read in show mode, so nothing is ever pressed.
    platform::VirtualClock clock;
    platform::FakeDesktop desktop(clock);
    const int width = std::max(picture->width, kMinWindowWidth);
    const int height = std::max(picture->height, kMinWindowHeight);
    desktop.SetPrimaryScreenSize(platform::Size{width, height});
    platform::FakeWindowSetup setup;
    setup.title = "Screenshot";
    setup.className = "QuibbloScreenshot";
    setup.outer = platform::Rect{0, 0, width, height};
    const platform::WindowHandle window = desktop.AddWindow(setup);
    auto shown = std::make_shared<const PlainImage>(*picture);
    desktop.SetContentProvider(window, [shown](platform::WindowCanvas& canvas) {
        const platform::Rect area = canvas.VisibleArea();
        const int right = std::min(area.right, shown->width);
        const int bottom = std::min(area.bottom, shown->height);
        for (int y = area.top; y < bottom; ++y) {
            for (int x = area.left; x < right; ++x) {
                canvas.Set(x, y,
                           shown->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->width) +
                                         static_cast<std::size_t>(x)]);
            }
        }
    });

    auto board = std::make_unique<Board>();
    MoveExecutor executor(*board, desktop, clock);
    ScreenBoardReader reader(*board, executor);
    if (!LocateAndReadPicture(executor, reader)) {
        if (!boardOnly) {
            streams.out << "screen none\nstatus " << board->statusText.Get() << '\n';
        }
        streams.err << "quibblo-board: no game found in '" << Printable(path) << "'\n";
        return kExitNoGame;
    }
    if (boardOnly) {
        return PrintBoardOnly(*board, reader.gameScreen.lastScreen.load(), path, streams);
    }
    streams.out << "screen " << ScreenKindName(reader.gameScreen.lastScreen.load()) << '\n'
                << "status " << board->statusText.Get() << '\n';
    if (!board->boardValid) {
        return kExitOk;
    }
    if (board->clickMode) {
        PrintLoosePieces(*board, streams.out);
        return PrintClickMove(*board, executor, streams.out);
    }
    // The move, exactly as the search command prints it for this board.
    const std::string boardText = FormatBoardText(*board);
    streams.out << boardText;
    std::istringstream boardInput(boardText);
    CommandStreams searchStreams{boardInput, streams.out, streams.err};
    return RunSearch({"-"}, searchStreams);
}

}  // namespace quibblo::board_tool
