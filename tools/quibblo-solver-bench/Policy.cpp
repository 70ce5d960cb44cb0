#include "Policy.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/Candidates.h"
#include "engine/CellSet.h"
#include "engine/SpecialPairs.h"
#include "sim/bridge/ToPieceKind.h"

namespace quibblo::solver_bench {

namespace {

// The height the well's rows reach: a group of n pieces fits into a column
// of height h when h + n stays within the rows.
constexpr int kWellRows = 14;

}  // namespace

std::string_view PolicyName(PolicyKind policy) {
    switch (policy) {
        case PolicyKind::Search: return "search";
        case PolicyKind::FirstStage: return "first stage";
        case PolicyKind::Random: return "random";
    }
    return "?";
}

Policy::Policy(PolicyKind kind, Board& board, std::uint64_t seed) : kind_(kind), board_(board), random_(seed) {}

void Policy::LoadBoard(const sim::Game& game) {
    const sim::Well& well = game.FinalWell();
    board_.SetLayout(game.Layout().index);
    for (int r = 0; r < Board::rows; ++r) {
        for (int k = 0; k < kMaxColumns; ++k) {
            Cell& cell = board_.liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            cell.ResetContent();
            if (k < well.Columns()) {
                const sim::Piece& piece = well.At(r, k);
                cell.kind = ToPieceKind(piece.kind);
                cell.marked = piece.marked;
                cell.pinned = piece.pinned;
            }
        }
    }
    board_.rightMarkerFlag = game.MarkersShown();
    board_.leftMarkerFlag = game.LeftMarkerShown();
    board_.ResolveLive();
}

std::optional<ColumnMove> Policy::Choose(const sim::Game& game) {
    if (kind_ == PolicyKind::Random) {
        return RandomMove(game);
    }
    std::lock_guard lock(board_.boardLock);
    LoadBoard(game);
    if (kind_ == PolicyKind::FirstStage) {
        return FirstStageMove();
    }
    if (!board_.SearchAndPlay() || board_.lastSearch.stage == SearchStage::None) {
        return std::nullopt;
    }
    return ColumnMove{board_.lastSearch.source.column, board_.lastSearch.target.column};
}

// The first stage of the search on its own: a special pair as soon as it is
// met, else the best simulated candidate of the preferred bucket, then of the
// other; no crowding escape, look-ahead or final escape.
std::optional<ColumnMove> Policy::FirstStageMove() {
    Board& b = board_;
    b.lastSearch = SearchRecord{};
    const bool fishPair = b.leftMarkerFlag || b.rightMarkerFlag;
    CandidateBuckets buckets;
    for (int k = 0; k < b.columns; ++k) {
        Cell* source = b.TopPiece(b.liveGrid, k);
        if (source == nullptr || source->pinned) {
            continue;
        }
        b.groupScratch.clear();
        b.SameKindGroup(b.liveGrid, *source);
        CellSet group;
        group.Fill(b.groupScratch);
        for (int l = 0; l < b.columns; ++l) {
            Cell* landing = l == k ? nullptr : b.FirstEmpty(b.liveGrid, l);
            if (landing == nullptr) {
                continue;
            }
            Cell* below = landing->row >= 1 ? &b.liveGrid[static_cast<std::size_t>(landing->row - 1)]
                                                         [static_cast<std::size_t>(l)]
                                            : nullptr;
            if (below != nullptr && group.Contains(*below)) {
                continue;
            }
            if (below != nullptr && SpecialPairPause(source->kind, below->kind, fishPair) > 0) {
                return ColumnMove{k, l};
            }
            b.CopyGrid(b.stagingGrid, b.liveGrid);
            MoveMetrics metrics;
            if (!b.SimulateMove(b.stagingGrid, *source, group.members, landing, metrics)) {
                continue;
            }
            if (metrics.cleared <= static_cast<int>(group.members.size()) && !metrics.markedHit) {
                continue;
            }
            const int bucket = metrics.height >= Board::rows - 3 ? 1 : (IsPlainKind(source->kind) ? 0 : 1);
            buckets[static_cast<std::size_t>(bucket)].push_back(Candidate{source, landing, metrics});
        }
    }
    for (const std::vector<Candidate>& bucket : buckets) {
        if (!bucket.empty()) {
            const Candidate& best = BestCandidate(bucket);
            return ColumnMove{best.source->column, best.target->column};
        }
    }
    return std::nullopt;
}

// Any move the game takes: a source whose bottom piece may be picked up and
// a target with room for its group.
std::optional<ColumnMove> Policy::RandomMove(const sim::Game& game) {
    const sim::Well& well = game.FinalWell();
    std::vector<ColumnMove> moves;
    for (int from = 0; from < well.Columns(); ++from) {
        const int height = well.Height(from);
        if (height == 0 || well.At(height - 1, from).pinned) {
            continue;
        }
        const sim::Piece& piece = well.At(height - 1, from);
        const std::vector<sim::CellPos> group = piece.kind == sim::Kind::Bubble
                                                    ? std::vector<sim::CellPos>{{height - 1, from}}
                                                    : well.Group({height - 1, from});
        for (int to = 0; to < well.Columns(); ++to) {
            const int targetHeight = well.Height(to);
            const bool onOwnGroup = targetHeight > 0 && std::find(group.begin(), group.end(),
                                                                  sim::CellPos{targetHeight - 1, to}) != group.end();
            if (to != from && !onOwnGroup && targetHeight + static_cast<int>(group.size()) <= kWellRows) {
                moves.push_back(ColumnMove{from, to});
            }
        }
    }
    if (moves.empty()) {
        return std::nullopt;
    }
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random_)];
}

}  // namespace quibblo::solver_bench
