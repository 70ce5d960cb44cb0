#include "engine/BoardEvaluation.h"

#include <algorithm>

namespace quibblo {

namespace {

// Weights in points. A piece on the board is worth about what clearing it
// earns; a touching pair of one kind is part of a group to be.
constexpr double kPerPiece = 10.0;
constexpr double kPerTouch = 6.0;
// Columns taller than this are crowded, and each row more costs the square
// of the excess.
constexpr int kCrowdedFrom = 11;
constexpr double kPerCrowdedRowSquared = 5.0;
// A column this tall leaves no room for the next row but one.
constexpr int kDangerHeight = kRows - 1;
constexpr double kDangerPenalty = 400.0;

}  // namespace

double EvaluateBoard(const PackedBoard& board, int rowsComing) {
    int pieces = 0;
    int touches = 0;
    double crowding = 0;
    int tallest = 0;
    for (int k = 0; k < board.Columns(); ++k) {
        const int height = board.Height(k);
        const auto& column = board.ColumnCells(k);
        // Pieces of a plain kind touching the one below, and the one right.
        for (int r = 0; r + 1 < height; ++r) {
            touches += PackedBoard::KindOf(column[static_cast<std::size_t>(r)]) ==
                                   PackedBoard::KindOf(column[static_cast<std::size_t>(r + 1)]) &&
                               IsPlainKind(PackedBoard::KindOf(column[static_cast<std::size_t>(r)]))
                           ? 1
                           : 0;
        }
        if (k + 1 < board.Columns()) {
            const auto& right = board.ColumnCells(k + 1);
            const int shared = std::min(height, board.Height(k + 1));
            for (int r = 0; r < shared; ++r) {
                const PieceKind kind = PackedBoard::KindOf(column[static_cast<std::size_t>(r)]);
                touches += kind == PackedBoard::KindOf(right[static_cast<std::size_t>(r)]) && IsPlainKind(kind) ? 1 : 0;
            }
        }
        pieces += height;
        tallest = std::max(tallest, height + rowsComing);
        const int excess = height + rowsComing - kCrowdedFrom;
        if (excess > 0) {
            crowding += static_cast<double>(excess * excess);
        }
    }
    double value = -kPerPiece * pieces + kPerTouch * touches - kPerCrowdedRowSquared * crowding;
    if (tallest >= kDangerHeight) {
        value -= kDangerPenalty;
    }
    return value;
}

bool LossNear(const PackedBoard& board) { return board.TallestHeight() >= kDangerHeight; }

}  // namespace quibblo
