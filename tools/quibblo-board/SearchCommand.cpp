// search [--play] [--strategy NAME] FILE: the move the search chooses on a resolved board, and
// in play mode the history and the board it predicts after playing it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "BoardInput.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "engine/BoardText.h"
#include "engine/GameGeometry.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "engine/MoveSearch.h"
#include "engine/MoveString.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::board_tool {

namespace {

// Where the moves of play mode go: an in-memory desktop whose game window
// fills (0, 0, 800, 600), the game area at its top-left corner.
constexpr platform::Rect kGameWindow{0, 0, 800, 600};
using game_geometry::kAnchor;

// Gives the word printed as the answer's "stage". There is no default case, so a compiler that
// warns about unhandled enumerators can point out a newly added stage; until it is named here it
// prints as "none".
const char* StageName(SearchStage stage) {
    switch (stage) {
        case SearchStage::LoosePiece: return "loose";
        case SearchStage::Pair: return "pair";
        case SearchStage::Crowded: return "crowded";
        case SearchStage::Single: return "single";
        case SearchStage::Lookahead: return "lookahead";
        case SearchStage::Deep: return "deep";
        case SearchStage::Escape: return "escape";
        case SearchStage::None: break;
    }
    return "none";
}

void WriteJsonString(std::ostream& out, const std::string& text) {
    constexpr char hex[] = "0123456789abcdef";
    out << '"';
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test for control
        // characters and index outside hex.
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

// Row first, then column: row 2, column 5 gives [2,5].
void WritePosition(std::ostream& out, const CellPosition& position) {
    out << '[' << position.row << ',' << position.column << ']';
}

// Keeps the order of the vector; an empty history gives [].
void WriteHistory(std::ostream& out, const std::vector<ColumnMove>& history) {
    out << '[';
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (i > 0) {
            out << ',';
        }
        WriteJsonString(out, FormatMoveString(history[i]));
    }
    out << ']';
}

// The answer line: the decision (when one was found), the pause it earns, the
// history and the grid after it.
void WriteAnswer(std::ostream& out, const std::optional<SearchDecision>& decision, std::int32_t bonusPause,
                 const std::vector<ColumnMove>& history, const std::string& gridJson) {
    // Assembling the line in its own stream keeps number formatting set on out, such as
    // hexadecimal, from changing it.
    std::ostringstream json;
    json << "{\"found\":" << (decision ? "true" : "false");
    // Stage, move, source and target are present only with a decision, so a consumer has to check
    // "found" before using them. The pause, history and grid are written either way.
    if (decision) {
        json << ",\"stage\":\"" << StageName(decision->stage) << "\",\"move\":";
        WriteJsonString(json, FormatMoveString(decision->Move()));
        json << ",\"source\":";
        WritePosition(json, decision->source);
        json << ",\"target\":";
        WritePosition(json, decision->target);
    }
    json << ",\"bonusPause\":" << bonusPause;
    // Metrics are optional even when a move was found; the key is then left out rather than
    // written as null.
    if (decision && decision->metrics) {
        json << ",\"metrics\":" << MetricsJson(*decision->metrics);
    }
    json << ",\"history\":";
    WriteHistory(json, history);
    json << ",\"grid\":" << gridJson << '}';
    out << json.str() << '\n';
}

// Show mode: the search's first decision on the resolved board, which stays
// as it is.
int SearchOnly(const std::string& path, SearchStrategy strategy, CommandStreams& streams) {
    BoardDescription board;
    if (!LoadBoardFile(path, streams.in, board, streams.err)) {
        return kExitBadInput;
    }
    SearchPosition& position = board.position;
    grid_rules::RuleScratch scratch;
    // Resolving has to come before the search, because the file may describe floating pieces. The
    // grid printed below is therefore the resolved one and can differ from the one in the file.
    grid_rules::Resolve(position.shape, position.grid, scratch);
    MoveSearch search(position, strategy);
    const std::optional<SearchDecision> decision = search.Next();
    // Without a decision the pause is 0. The history is the one held by the loaded position, as no
    // move is played here.
    WriteAnswer(streams.out, decision, decision ? decision->bonusPause : 0, position.history,
                GridJson(position.shape.columns, position.grid));
    return kExitOk;
}

// Play mode: the move is dragged on an in-memory desktop, so that the history
// and the predicted board come from the same code as in automatic play.
int SearchAndPlay(const std::string& path, SearchStrategy strategy, CommandStreams& streams) {
    // Declared first and so destroyed last, after the desktop and the executor that are
    // constructed with it.
    platform::VirtualClock clock;
    platform::FakeDesktop desktop(clock);
    platform::FakeWindowSetup gameWindow;
    gameWindow.title = "Game";
    gameWindow.outer = kGameWindow;
    const platform::WindowHandle window = desktop.AddWindow(gameWindow);

    auto board = std::make_unique<Board>();
    if (!LoadBoardFile(path, streams.in, *board, streams.err)) {
        return kExitBadInput;
    }
    MoveExecutor executor(*board, desktop, clock);
    // No screen is recognised in this command, so the window and anchor are set directly; they
    // have to be in place before the player runs.
    executor.placement.gameWindow = window;
    executor.placement.gameAnchor = kAnchor;
    // Selects playing over showing; the read command leaves this flag alone, since it must not
    // press anything.
    board->playFlag = true;
    board->strategy = strategy;
    MovePlayer player(*board, executor);

    // Held until the function returns, so resolving, playing and printing the result all see the
    // board under one lock.
    std::lock_guard lock(board->boardLock);
    grid_rules::RuleScratch scratch;
    grid_rules::Resolve(board->Shape(), board->liveGrid, scratch);
    std::optional<SearchDecision> played;
    if (player.SearchAndPlay()) {
        const SearchRecord& record = board->lastSearch;
        // Rebuilds a decision from the record left on the board, so that both modes print through
        // WriteAnswer.
        played = SearchDecision{record.stage, record.source, record.target, record.metrics, board->bonusPause};
    }
    // Unlike show mode, the pause comes from the board even when no move was played. The grid is
    // read after SearchAndPlay, so it includes the effect of the move.
    WriteAnswer(streams.out, played, board->bonusPause, board->moveHistory, GridJson(*board, board->liveGrid));
    return kExitOk;
}

}  // namespace

// Accepts the options and the file in any order, each at most once. A repeated --play or
// --strategy fails its own test, is refused as a file name for its leading dashes, and ends in the
// usage message. A lone "-" is taken as the file and means standard input.
int RunSearch(const std::vector<std::string>& arguments, CommandStreams& streams) {
    bool play = false;
    std::optional<SearchStrategy> strategy;
    std::string path;
    bool havePath = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--play" && !play) {
            play = true;
        } else if (argument == "--strategy" && !strategy) {
            // The bounds test must stay first: it keeps arguments[i + 1] from being read when
            // --strategy is the last argument. The assignment stores the parsed strategy and also
            // tests whether the name was known.
            if (i + 1 == arguments.size() || !(strategy = ParseStrategy(arguments[i + 1]))) {
                streams.err << "--strategy: expected unfiltered, classic or deep\n" << kSearchUsage << '\n';
                return kExitBadInput;
            }
            // Skips the strategy's name, which would otherwise be taken for the file.
            ++i;
        } else if (!havePath && (argument == "-" || argument.rfind("--", 0) != 0)) {
            path = argument;
            havePath = true;
        } else {
            streams.err << kSearchUsage << '\n';
            return kExitBadInput;
        }
    }
    // Reached with options alone, such as a single --play, or with no arguments.
    if (!havePath) {
        streams.err << kSearchUsage << '\n';
        return kExitBadInput;
    }
    const SearchStrategy chosen = strategy.value_or(kDefaultStrategy);
    return play ? SearchAndPlay(path, chosen, streams) : SearchOnly(path, chosen, streams);
}

}  // namespace quibblo::board_tool
