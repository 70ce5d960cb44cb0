#include "engine/Candidates.h"

namespace quibblo {

bool Outranks(const Candidate& later, const Candidate& best)
{
    const MoveMetrics& a = later.metrics;
    const MoveMetrics& b = best.metrics;
    if (a.markedHit != b.markedHit) {
        return a.markedHit;
    }
    if (a.cleared + a.bubbles != b.cleared + b.bubbles) {
        return a.cleared + a.bubbles > b.cleared + b.bubbles;
    }
    if (a.height != b.height) {
        return a.height < b.height;
    }
    if (a.spread != b.spread) {
        return a.spread < b.spread;
    }
    if (later.source->row != best.source->row) {
        return later.source->row > best.source->row;
    }
    return later.target->row < best.target->row;
}

const Candidate& BestCandidate(const std::vector<Candidate>& bucket)
{
    const Candidate* best = &bucket.front();
    for (const Candidate& candidate : bucket) {
        if (Outranks(candidate, *best)) {
            best = &candidate;
        }
    }
    return *best;
}

bool PlayAndRecord(Board& board, SearchStage stage, const Cell& source, const Cell* target,
                   const std::optional<MoveMetrics>& metrics)
{
    if (target == nullptr) {
        return false;
    }
    // The move may change liveGrid, so the positions are taken first.
    const CellPosition from{source.row, source.column};
    const CellPosition to{target->row, target->column};
    if (!board.ExecuteMove(source, target)) {
        return false;
    }
    board.lastSearch.stage = stage;
    board.lastSearch.source = from;
    board.lastSearch.target = to;
    board.lastSearch.metrics = metrics;
    return true;
}

bool PlayBestCandidate(Board& board, const CandidateBuckets& buckets, SearchStage stage)
{
    for (const std::vector<Candidate>& bucket : buckets) {
        if (bucket.empty()) {
            continue;
        }
        const Candidate best = BestCandidate(bucket);
        if (PlayAndRecord(board, stage, *best.source, best.target, best.metrics)) {
            if (board.playFlag && best.metrics.cleared >= board.minGroup) {
                board.moveHistory.clear();
            }
            return true;
        }
    }
    return false;
}

}  // namespace quibblo
