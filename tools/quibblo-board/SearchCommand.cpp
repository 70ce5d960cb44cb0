// search [--play] FILE: the move the search chooses on a resolved board, and
// in play mode the board it predicts after playing it.
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

#include "BoardInput.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "engine/BoardText.h"
#include "engine/GameGeometry.h"
#include "engine/MoveString.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::board_tool {

namespace {

// Where the moves of play mode go: an in-memory desktop whose game window
// fills (0, 0, 800, 600), the game area at its top-left corner.
constexpr platform::Rect kGameWindow{0, 0, 800, 600};
using game_geometry::kAnchor;

const char* StageName(SearchStage stage)
{
    switch (stage) {
    case SearchStage::LoosePiece: return "loose";
    case SearchStage::Pair: return "pair";
    case SearchStage::Crowded: return "crowded";
    case SearchStage::Single: return "single";
    case SearchStage::Lookahead: return "lookahead";
    case SearchStage::Escape: return "escape";
    case SearchStage::None: break;
    }
    return "none";
}

void WriteJsonString(std::ostream& out, const std::string& text)
{
    constexpr char hex[] = "0123456789abcdef";
    out << '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (u < 0x20) {
            out << "\\u00" << hex[u >> 4] << hex[u & 0xF];
        } else {
            out << c;
        }
    }
    out << '"';
}

void WritePosition(std::ostream& out, const CellPosition& position)
{
    out << '[' << position.row << ',' << position.column << ']';
}

void WriteHistory(std::ostream& out, const std::vector<ColumnMove>& history)
{
    out << '[';
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (i > 0) {
            out << ',';
        }
        WriteJsonString(out, FormatMoveString(history[i]));
    }
    out << ']';
}

}  // namespace

int RunSearch(const std::vector<std::string>& arguments, CommandStreams& streams)
{
    bool play = false;
    std::string path;
    bool havePath = false;
    for (const std::string& argument : arguments) {
        if (argument == "--play" && !play) {
            play = true;
        } else if (!havePath && (argument == "-" || argument.rfind("--", 0) != 0)) {
            path = argument;
            havePath = true;
        } else {
            streams.err << kSearchUsage << '\n';
            return kExitBadInput;
        }
    }
    if (!havePath) {
        streams.err << kSearchUsage << '\n';
        return kExitBadInput;
    }

    platform::VirtualClock clock;
    platform::FakeDesktop desktop(clock);
    platform::FakeWindowSetup gameWindow;
    gameWindow.title = "Game";
    gameWindow.outer = kGameWindow;
    const platform::WindowHandle window = desktop.AddWindow(gameWindow);

    auto board = std::make_unique<Board>(desktop, clock);
    if (!LoadBoardFile(path, streams.in, *board, streams.err)) {
        return kExitBadInput;
    }
    board->gameWindow = window;
    board->gameAnchor = kAnchor;
    board->playFlag = play;

    std::lock_guard lock(board->boardLock);
    board->ResolveLive();
    const bool found = board->SearchAndPlay();
    const SearchRecord& record = board->lastSearch;

    std::ostringstream json;
    json << "{\"found\":" << (found ? "true" : "false");
    if (found) {
        json << ",\"stage\":\"" << StageName(record.stage) << "\",\"move\":";
        WriteJsonString(json, FormatMoveString(record.source.column, record.target.column));
        json << ",\"source\":";
        WritePosition(json, record.source);
        json << ",\"target\":";
        WritePosition(json, record.target);
    }
    json << ",\"bonusPause\":" << board->bonusPause.load();
    if (found && record.metrics) {
        json << ",\"metrics\":" << MetricsJson(*record.metrics);
    }
    json << ",\"history\":";
    WriteHistory(json, board->moveHistory);
    json << ",\"grid\":" << GridJson(*board, board->liveGrid) << '}';
    streams.out << json.str() << '\n';
    return kExitOk;
}

}  // namespace quibblo::board_tool
