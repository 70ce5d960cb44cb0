// simulate --move K-L FILE: the outcome of one move on a resolved board.
#include <memory>
#include <ostream>
#include <string>

#include "BoardInput.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "engine/BoardText.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::board_tool {

namespace {

void WriteRefusal(std::ostream& out, const std::string& reason) {
    out << "{\"ok\":false,\"reason\":\"" << reason << "\"}\n";
}

}  // namespace

int RunSimulate(const std::vector<std::string>& arguments, CommandStreams& streams) {
    std::string moveText;
    std::string path;
    bool haveMove = false;
    bool havePath = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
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

    // The simulation sends no input; the board still needs a desktop and a clock.
    platform::FakeDesktop desktop;
    platform::VirtualClock clock;
    auto board = std::make_unique<Board>(desktop, clock);
    if (!LoadBoardFile(path, streams.in, *board, streams.err)) {
        return kExitBadInput;
    }
    const auto move = ReadMoveArgument(moveText, *board, streams.err);
    if (!move) {
        return kExitBadInput;
    }

    std::lock_guard lock(board->boardLock);
    board->ResolveLive();
    Cell* source = board->TopPiece(board->liveGrid, move->from);
    Cell* target = board->FirstEmpty(board->liveGrid, move->to);
    if (source == nullptr) {
        WriteRefusal(streams.out, "column " + std::to_string(move->from) + " is empty");
        return kExitOk;
    }
    if (target == nullptr) {
        WriteRefusal(streams.out, "column " + std::to_string(move->to) + " is full");
        return kExitOk;
    }
    board->groupScratch.clear();
    board->SameKindGroup(board->liveGrid, *source);
    const CellList group = board->groupScratch;
    board->CopyGrid(board->stagingGrid, board->liveGrid);
    MoveMetrics metrics;
    if (!board->SimulateMove(board->stagingGrid, *source, group, target, metrics)) {
        WriteRefusal(streams.out, "the " + std::to_string(group.size()) +
                                      " pieces that move together do not fit in column " + std::to_string(move->to));
        return kExitOk;
    }
    streams.out << "{\"ok\":true,\"metrics\":" << MetricsJson(metrics)
                << ",\"grid\":" << GridJson(*board, board->stagingGrid) << "}\n";
    return kExitOk;
}

}  // namespace quibblo::board_tool
