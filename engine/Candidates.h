#pragma once

#include <array>
#include <vector>

#include "engine/Cell.h"
#include "engine/MoveMetrics.h"

namespace quibblo {

// A move the search may play: cells of the searched grid, and the
// measurements of the simulated move (for a look-ahead candidate, those of
// its second move).
struct Candidate {
    Cell* source = nullptr;
    Cell* target = nullptr;
    MoveMetrics metrics;
};

// Bucket 0 holds the preferred candidates and is always tried first.
using CandidateBuckets = std::array<std::vector<Candidate>, 2>;

// True when later replaces best: a marked piece hit, then more cleared plus
// bubbles, a lower tallest column, a smaller spread, a lower-hanging source,
// a shorter target column; otherwise the earlier candidate stays.
bool Outranks(const Candidate& later, const Candidate& best);

// The first candidate that no later one outranks; the bucket is not empty.
const Candidate& BestCandidate(const std::vector<Candidate>& bucket);

}  // namespace quibblo
