/*
 * Compares candidates key by key, where the first measurement that differs decides. A full tie
 * gives false, so the forward scan keeps the earliest of equals.
 */
#include "engine/Candidates.h"

namespace quibblo {

bool Outranks(const Candidate& later, const Candidate& best) {
    const MoveMetrics& a = later.metrics;
    const MoveMetrics& b = best.metrics;
    if (a.markedHit != b.markedHit) {
        return a.markedHit;
    }
    // One sum: 5 cleared with 2 bubbles ties with 7 and none, leaving height to decide.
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

const Candidate& BestCandidate(const std::vector<Candidate>& bucket) {
    const Candidate* best = &bucket.front();
    for (const Candidate& candidate : bucket) {
        if (Outranks(candidate, *best)) {
            best = &candidate;
        }
    }
    // Refers into bucket, so it dies with that element.
    return *best;
}

}  // namespace quibblo
