#include "tools/quibblo-play/ReportingEngine.h"

#include <mutex>

#include "engine/Board.h"
#include "engine/MoveString.h"

namespace quibblo::play_tool {
namespace {

const char* StageName(SearchStage stage) {
    switch (stage) {
        case SearchStage::None:
            return "none";
        case SearchStage::LoosePiece:
            return "loose";
        case SearchStage::Pair:
            return "pair";
        case SearchStage::Crowded:
            return "crowded";
        case SearchStage::Single:
            return "single";
        case SearchStage::Lookahead:
            return "lookahead";
        case SearchStage::Escape:
            return "escape";
    }
    return "unknown";
}

}  // namespace

ReportingEngine::ReportingEngine(Board& board, AutomationEngine& inner, PlayMode mode, std::FILE* out)
    : board_(board), inner_(inner), mode_(mode), out_(out) {}

bool ReportingEngine::FindAndPlayMove() {
    if (mode_ == PlayMode::Hint) {
        board_.playFlag = false;
    }
    const bool found = inner_.FindAndPlayMove();
    ReportStatus();
    if (found) {
        ReportMove();
    }
    return found;
}

bool ReportingEngine::EnsureGameWindow() {
    return inner_.EnsureGameWindow();
}

void ReportingEngine::ReportStatus() {
    std::string status = board_.statusText.Get();
    if (status != lastStatus_) {
        Print("status " + status);
        lastStatus_ = std::move(status);
    }
}

void ReportingEngine::ReportMove() {
    SearchRecord search;
    {
        std::lock_guard lock(board_.boardLock);
        search = board_.lastSearch;
    }
    if (search.stage == SearchStage::None) {
        return;
    }
    if (search.stage == SearchStage::LoosePiece) {
        if (mode_ == PlayMode::Play) {
            Print("click");
        }
        return;
    }
    std::string move = FormatMoveString(search.source.column, search.target.column);
    move += ' ';
    move += StageName(search.stage);
    if (mode_ == PlayMode::Play) {
        Print("move " + move);
    } else if (move != lastHint_) {
        Print("hint " + move);
        lastHint_ = std::move(move);
    }
}

void ReportingEngine::Print(const std::string& line) {
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

}  // namespace quibblo::play_tool
