#pragma once

#include <cstdint>

#include "engine/CellSet.h"
#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/MoveSearch.h"
#include "engine/SpecialPairs.h"

namespace quibblo {

// Clears and settles grid until nothing more clears, as the game does after
// a move, and gives the points the game awards for it: each plain piece of
// a cleared group earns 10 times the number of the clearing pass, each
// bubble taken with it 20, a marked piece 100 more. The grid must be
// numbered.
int CascadePoints(const grid_rules::GridShape& shape, Grid& grid, grid_rules::RuleScratch& scratch,
                  MoveMetrics& metrics);

// Calls visit(decision, points) for every move the game takes on grid, with
// the board it leads to in after (whose content is only good until the next
// call): a pair piece dropped on its partner (both leave), else the moving
// group (a bubble alone) stacked into another column where it fits, not onto
// itself. after() gives the grid to write each board to.
template <typename After, typename Visit>
void ForEachPlayableMove(const grid_rules::GridShape& shape, Grid& grid, bool fishPairEnabled,
                         grid_rules::RuleScratch& scratch, After&& after, Visit&& visit) {
    CellSet group;
    SearchDecision decision;
    for (int k = 0; k < shape.columns; ++k) {
        Cell* source = grid_rules::TopPiece(grid, k);
        if (source == nullptr || source->pinned) {
            continue;
        }
        scratch.group.clear();
        if (source->kind == PieceKind::Bubble) {
            scratch.group.push_back(source);
        } else {
            grid_rules::SameKindGroup(shape, grid, *source, scratch.group);
        }
        group.Fill(scratch.group);
        for (int l = 0; l < shape.columns; ++l) {
            if (l == k) {
                continue;
            }
            Cell* below = grid_rules::TopPiece(grid, l);
            decision = SearchDecision{};
            decision.stage = SearchStage::Deep;
            decision.source = CellPosition{source->row, source->column};
            const std::int32_t pause =
                below != nullptr ? SpecialPairPause(source->kind, below->kind, fishPairEnabled) : 0;
            MoveMetrics metrics;
            int points = 0;
            if (pause > 0) {
                Grid& board = after();
                board = grid;
                board[source->row][source->column].ResetContent();
                board[below->row][below->column].ResetContent();
                grid_rules::Compact(shape, board);
                decision.target = CellPosition{below->row, below->column};
                decision.bonusPause = pause;
                points = pause + CascadePoints(shape, board, scratch, metrics);
            } else {
                Cell* landing = grid_rules::FirstEmpty(grid, l);
                if (landing == nullptr || (below != nullptr && group.Contains(*below)) ||
                    landing->row + static_cast<int>(group.members.size()) > kRows) {
                    continue;
                }
                Grid& board = after();
                board = grid;
                grid_rules::ApplyMove(shape, board, *source, group.members, landing);
                decision.target = CellPosition{landing->row, landing->column};
                points = CascadePoints(shape, board, scratch, metrics);
            }
            decision.metrics = metrics;
            visit(decision, points);
        }
    }
}

}  // namespace quibblo
