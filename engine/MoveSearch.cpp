// The engine's entry point: read the board, then choose one move and show or
// play it. The one-move search simulates every column pair; special pairs are
// played at once; the look-ahead and the escape move follow when it finds
// nothing to play.
#include <mutex>

#include "engine/BoardReader.h"
#include "engine/Candidates.h"
#include "engine/CellSet.h"
#include "engine/MoveString.h"
#include "engine/SpecialPairs.h"

namespace quibblo {

namespace {

// The tallest column a preferred one-move candidate may leave, and the one a
// safe candidate stays below.
constexpr int kCrowdedHeight = Board::rows - 3;
constexpr int kUnsafeHeight = Board::rows - 2;

// In click mode: the loose piece lowest on screen (largest y; the first of
// equals); nullptr when none has a positive y.
const Cell* LowestLoosePiece(const std::vector<Cell>& pieces)
{
    const Cell* lowest = nullptr;
    for (const Cell& piece : pieces) {
        if (piece.pixelY > 0 && (lowest == nullptr || piece.pixelY > lowest->pixelY)) {
            lowest = &piece;
        }
    }
    return lowest;
}

// A bucket is safe when it has candidates and none of them leaves a column
// with rows - 2 pieces or more.
bool IsSafe(const std::vector<Candidate>& bucket)
{
    if (bucket.empty()) {
        return false;
    }
    for (const Candidate& candidate : bucket) {
        if (candidate.metrics.height >= kUnsafeHeight) {
            return false;
        }
    }
    return true;
}

bool HistoryHoldsTwice(const std::vector<ColumnMove>& history, const ColumnMove& move)
{
    return history.size() == 2 && history[0] == move && history[1] == move;
}

bool UndoesNewest(const std::vector<ColumnMove>& history, const ColumnMove& move)
{
    return history.size() == 2 && move == history[1].Reversed();
}

}  // namespace

bool Board::FindAndPlayMove()
{
    bonusPause = 0;
    if (!reader_.load()->ReadBoard(*this)) {
        return false;
    }
    // A stop asked for during the read: the worker is ending, start no move.
    if (stopRequest.IsRaised()) {
        return false;
    }
    std::lock_guard lock(boardLock);
    return SearchAndPlay();
}

bool Board::SearchAndPlay()
{
    lastSearch = SearchRecord{};
    if (clickMode) {
        const Cell* piece = LowestLoosePiece(loosePieces);
        if (piece != nullptr && ClickLoosePiece(piece)) {
            lastSearch.stage = SearchStage::LoosePiece;
        }
        return true;
    }

    const bool fishPairEnabled = leftMarkerFlag || rightMarkerFlag;
    CandidateBuckets buckets;
    for (int k = 0; k < columns; ++k) {
        Cell* source = TopPiece(liveGrid, k);
        if (source == nullptr || source->pinned) {
            continue;
        }
        groupScratch.clear();
        SameKindGroup(liveGrid, *source);
        CellSet group;
        group.Fill(groupScratch);
        for (int l = 0; l < columns; ++l) {
            if (l == k) {
                continue;
            }
            Cell* landing = FirstEmpty(liveGrid, l);
            if (landing == nullptr) {
                continue;
            }
            Cell* below = landing->row >= 1 ? &liveGrid[landing->row - 1][l] : nullptr;
            if (below != nullptr && group.Contains(*below)) {
                continue;  // the target's top piece is part of the moving group
            }
            if (below != nullptr) {
                const std::int32_t pause = SpecialPairPause(source->kind, below->kind, fishPairEnabled);
                if (pause > 0 && PlayAndRecord(*this, SearchStage::Pair, *source, below, std::nullopt)) {
                    bonusPause = pause;
                    return true;
                }
            }
            const ColumnMove move{k, l};
            if (HistoryHoldsTwice(moveHistory, move)) {
                continue;
            }
            CopyGrid(stagingGrid, liveGrid);
            MoveMetrics metrics;
            ++lastSearch.simulations;
            if (!SimulateMove(stagingGrid, *source, group.members, landing, metrics)) {
                continue;
            }
            // A move that joins its group to nothing and clears nothing is
            // worthless unless it reaches a marked piece.
            if (metrics.cleared <= static_cast<int>(group.members.size()) && !metrics.markedHit) {
                continue;
            }
            if (metrics.cleared < minGroup && UndoesNewest(moveHistory, move)) {
                continue;
            }
            const int bucket = metrics.height >= kCrowdedHeight ? 1 : (IsPlainKind(source->kind) ? 0 : 1);
            buckets[static_cast<std::size_t>(bucket)].push_back(Candidate{source, landing, metrics});
        }
    }

    // When every candidate would crowd the board, moving the tallest column
    // away comes first.
    const bool anyCandidate = !buckets[0].empty() || !buckets[1].empty();
    if (anyCandidate && !IsSafe(buckets[0]) && !IsSafe(buckets[1])) {
        Cell* source = nullptr;
        Cell* target = nullptr;
        if (EscapeSearch(source, target) &&
            PlayAndRecord(*this, SearchStage::Crowded, *source, target, std::nullopt)) {
            return true;
        }
    }
    if (PlayBestCandidate(*this, buckets, SearchStage::Single)) {
        return true;
    }
    if (LookaheadSearch()) {
        return true;
    }
    Cell* source = nullptr;
    Cell* target = nullptr;
    return EscapeSearch(source, target) &&
           PlayAndRecord(*this, SearchStage::Escape, *source, target, std::nullopt);
}

bool Board::LookaheadSearch()
{
    const bool fishPairEnabled = leftMarkerFlag || rightMarkerFlag;
    CandidateBuckets buckets;
    for (int k = 0; k < columns; ++k) {
        Cell* first = TopPiece(liveGrid, k);
        if (first == nullptr || first->pinned) {
            continue;
        }
        groupScratch.clear();
        SameKindGroup(liveGrid, *first);
        const CellList firstGroup = groupScratch;
        for (int l = 0; l < columns; ++l) {
            if (l == k) {
                continue;
            }
            Cell* firstLanding = FirstEmpty(liveGrid, l);
            if (firstLanding == nullptr || UndoesNewest(moveHistory, ColumnMove{k, l})) {
                continue;
            }
            CopyGrid(lookaheadGrid, liveGrid);
            if (!ApplyMove(lookaheadGrid, *first, firstGroup, firstLanding) ||
                lookaheadGrid[rows - 2][l].kind != PieceKind::Empty) {
                continue;
            }
            for (int k2 = 0; k2 < columns; ++k2) {
                Cell* second = TopPiece(lookaheadGrid, k2);
                if (second == nullptr || second->pinned) {
                    continue;
                }
                groupScratch.clear();
                SameKindGroup(lookaheadGrid, *second);
                CellSet secondGroup;
                secondGroup.Fill(groupScratch);
                for (int l2 = 0; l2 < columns; ++l2) {
                    if (l2 == k2) {
                        continue;
                    }
                    Cell* secondLanding = FirstEmpty(lookaheadGrid, l2);
                    if (secondLanding == nullptr) {
                        continue;
                    }
                    Cell* below = secondLanding->row >= 1 ? &lookaheadGrid[secondLanding->row - 1][l2] : nullptr;
                    if (below != nullptr && secondGroup.Contains(*below)) {
                        continue;
                    }
                    // The first move sets up a special pair: play the first move.
                    if (below != nullptr && SpecialPairPause(second->kind, below->kind, fishPairEnabled) > 0 &&
                        PlayAndRecord(*this, SearchStage::Lookahead, *first, firstLanding, std::nullopt)) {
                        return true;
                    }
                    // Only a second move that builds on the first one tells
                    // something about the first.
                    if (second->column != l && l2 != k) {
                        continue;
                    }
                    CopyGrid(stagingGrid, lookaheadGrid);
                    MoveMetrics metrics;
                    ++lastSearch.simulations;
                    if (!SimulateMove(stagingGrid, *second, secondGroup.members, secondLanding, metrics)) {
                        continue;
                    }
                    if (metrics.cleared <= static_cast<int>(secondGroup.members.size())) {
                        continue;
                    }
                    const int bucket = metrics.height >= kUnsafeHeight ? 1 : (IsPlainKind(second->kind) ? 0 : 1);
                    buckets[static_cast<std::size_t>(bucket)].push_back(Candidate{first, firstLanding, metrics});
                }
            }
        }
    }
    return PlayBestCandidate(*this, buckets, SearchStage::Lookahead);
}

bool Board::EscapeSearch(Cell*& source, Cell*& target)
{
    source = nullptr;
    target = nullptr;
    struct Entry {
        int column = 0;
        int count = 0;
    };
    std::array<Entry, kMaxColumns> entries{};
    for (int k = 0; k < columns; ++k) {
        entries[static_cast<std::size_t>(k)].column = k;
        for (int r = 0; r < rows; ++r) {
            if (liveGrid[r][k].kind != PieceKind::Empty) {
                ++entries[static_cast<std::size_t>(k)].count;
            }
        }
    }
    // Tallest first; equal counts keep their order, so the unused entries
    // stay behind the real columns.
    for (std::size_t i = entries.size() - 1; i >= 1; --i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j + 1].count > entries[j].count) {
                std::swap(entries[j], entries[j + 1]);
            }
        }
    }
    for (int j = 0; j < columns; ++j) {
        const int from = entries[static_cast<std::size_t>(j)].column;
        Cell* piece = TopPiece(liveGrid, from);
        if (piece == nullptr) {
            continue;
        }
        for (int idx = columns - 1; idx >= 0; --idx) {
            const int to = entries[static_cast<std::size_t>(idx)].column;
            Cell* landing = to == from ? nullptr : FirstEmpty(liveGrid, to);
            if (landing == nullptr) {
                continue;
            }
            const ColumnMove move{from, to};
            if (HistoryHoldsTwice(moveHistory, move) || UndoesNewest(moveHistory, move)) {
                continue;
            }
            source = piece;
            target = landing;
            return true;
        }
    }
    return false;
}

}  // namespace quibblo
