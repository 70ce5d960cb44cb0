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

double EvaluateBoard(const grid_rules::GridShape& shape, const Grid& grid) {
    int pieces = 0;
    int touches = 0;
    double crowding = 0;
    int tallest = 0;
    for (int k = 0; k < shape.columns; ++k) {
        int height = 0;
        for (int r = 0; r < kRows; ++r) {
            const Cell& cell = grid[r][k];
            if (cell.kind == PieceKind::Empty) {
                break;
            }
            ++height;
            if (!IsPlainKind(cell.kind)) {
                continue;
            }
            if (k + 1 < shape.columns && grid[r][k + 1].kind == cell.kind) {
                ++touches;
            }
            if (r + 1 < kRows && grid[r + 1][k].kind == cell.kind) {
                ++touches;
            }
        }
        pieces += height;
        tallest = std::max(tallest, height);
        const int excess = height - kCrowdedFrom;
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

}  // namespace quibblo
