// simulate --move K-L FILE: the outcome of one move on a resolved board.
#include <memory>
#include <ostream>
#include <string>

#include "BoardInput.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "engine/BoardText.h"
#include "engine/GridRules.h"

namespace quibblo::board_tool {

namespace {

// The reason goes between the JSON quotes as it stands, so it must hold no quote, backslash or
// line break; the callers here build it from fixed words and numbers.
void WriteRefusal(std::ostream& out, const std::string& reason) {
    out << "{\"ok\":false,\"reason\":\"" << reason << "\"}\n";
}

}  // namespace

// A move the rules refuse is still an answer: it prints ok false and returns kExitOk.
// kExitBadInput is kept for bad arguments, a board that does not load and a move that does not
// parse.
int RunSimulate(const std::vector<std::string>& arguments, CommandStreams& streams) {
    std::string moveText;
    std::string path;
    bool haveMove = false;
    bool havePath = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A second --move, or one with nothing after it, fails this test and, as it starts with
        // two dashes, ends in the usage message.
        if (arguments[i] == "--move" && !haveMove && i + 1 < arguments.size()) {
            moveText = arguments[++i];
            haveMove = true;
        } else if (!havePath && (arguments[i] == "-" || arguments[i].rfind("--", 0) != 0)) {
            path = arguments[i];
            havePath = true;
        } else {
            streams.err << kSimulateUsage << '\n';
            return kExitBadInput;
        }
    }
    if (!haveMove || !havePath) {
        streams.err << kSimulateUsage << '\n';
        return kExitBadInput;
    }

    auto board = std::make_unique<Board>();
    if (!LoadBoardFile(path, streams.in, *board, streams.err)) {
        return kExitBadInput;
    }
    const auto move = ReadMoveArgument(moveText, *board, streams.err);
    if (!move) {
        return kExitBadInput;
    }

    // Held until the function returns, so it also covers printing the grid.
    std::lock_guard lock(board->boardLock);
    const grid_rules::GridShape shape = board->Shape();
    grid_rules::RuleScratch scratch;
    // Has to come before the lookups below, because resolving can change which piece is on top and
    // which cell is free.
    grid_rules::Resolve(shape, board->liveGrid, scratch);
    Cell* source = grid_rules::TopPiece(board->liveGrid, move->from);
    Cell* target = grid_rules::FirstEmpty(board->liveGrid, move->to);
    if (source == nullptr) {
        WriteRefusal(streams.out, "column " + std::to_string(move->from) + " is empty");
        return kExitOk;
    }
    if (target == nullptr) {
        WriteRefusal(streams.out, "column " + std::to_string(move->to) + " is full");
        return kExitOk;
    }
    CellList group;
    grid_rules::SameKindGroup(shape, board->liveGrid, *source, group);
    // The move is played on a copy, stagingGrid, which must match liveGrid first because source,
    // group and target were all found there.
    grid_rules::CopyGrid(shape, board->stagingGrid, board->liveGrid);
    MoveMetrics metrics;
    if (!grid_rules::SimulateMove(shape, board->stagingGrid, *source, group, target, metrics, scratch)) {
        WriteRefusal(streams.out, "the " + std::to_string(group.size()) +
                                      " pieces that move together do not fit in column " + std::to_string(move->to));
        return kExitOk;
    }
    streams.out << "{\"ok\":true,\"metrics\":" << MetricsJson(metrics)
                << ",\"grid\":" << GridJson(*board, board->stagingGrid) << "}\n";
    return kExitOk;
}

}  // namespace quibblo::board_tool
