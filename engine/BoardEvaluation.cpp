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

double EvaluateBoard(const PackedBoard& board) {
    int pieces = 0;
    int touches = 0;
    double crowding = 0;
    int tallest = 0;
    for (int k = 0; k < board.Columns(); ++k) {
        const int height = board.Height(k);
        for (int r = 0; r < height; ++r) {
            const PieceKind kind = board.KindAt(r, k);
            if (!IsPlainKind(kind)) {
                continue;
            }
            if (k + 1 < board.Columns() && r < board.Height(k + 1) && board.KindAt(r, k + 1) == kind) {
                ++touches;
            }
            if (r + 1 < height && board.KindAt(r + 1, k) == kind) {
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
