/*
 * Wraps another engine so that a successful search also prints its result. FindAndPlayMove runs
 * the inner search, and ReportMove then takes the outcome from the board's lastSearch.
 */
#include "tools/quibblo-play/ReportingEngine.h"

#include <mutex>

#include "engine/Board.h"
#include "engine/MoveString.h"

namespace quibblo::play_tool {
namespace {

const char* StageName(SearchStage stage) {
    switch (stage) {
        case SearchStage::None: return "none";
        case SearchStage::LoosePiece: return "loose";
        case SearchStage::Pair: return "pair";
        case SearchStage::Crowded: return "crowded";
        case SearchStage::Single: return "single";
        case SearchStage::Lookahead: return "lookahead";
        case SearchStage::Deep: return "deep";
        case SearchStage::Escape: return "escape";
    }
    return "unknown";
}

}  // namespace

bool ReportingEngine::FindAndPlayMove() {
    // Read before the search, so the line reflects the mode it started in even if the flag changes
    // meanwhile.
    const bool played = board_.playFlag;
    const bool found = inner_.FindAndPlayMove();
    if (found) {
        ReportMove(played);
    }
    return found;
}

void ReportingEngine::ReportMove(bool played) {
    SearchRecord search;
    {
        // Held only for the copy, so printing does not keep the board locked.
        std::lock_guard lock(board_.boardLock);
        search = board_.lastSearch;
    }
    if (search.stage == SearchStage::None) {
        return;
    }
    if (search.stage == SearchStage::LoosePiece) {
        if (played) {
            out_.PrintLine("click");
        }
        return;
    }
    std::string move = FormatMoveString(search.source.column, search.target.column);
    move += ' ';
    move += StageName(search.stage);
    if (played) {
        // The comparison below includes the stage, so the same move found by another stage counts
        // as a new hint. Played moves leave lastHint_ alone.
        out_.PrintLine("move " + move);
    } else if (move != lastHint_) {
        out_.PrintLine("hint " + move);
        lastHint_ = std::move(move);
    }
}

}  // namespace quibblo::play_tool
