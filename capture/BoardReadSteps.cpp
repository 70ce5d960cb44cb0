/*
 * Reads the playing board from a capture by testing colours and templates at fixed game-area
 * points. The steps share the Board's stagingGrid, so their order matters: ReadEdgeMarkers counts
 * the pieces ReadGrid put there, and ScanLoosePieces empties it. Points are shifted left by
 * kCaptureOffsetX when the capture is sampled, except for the next-row counter, which comes as a
 * strip with its own origin.
 */
#include "capture/BoardReadSteps.h"

#include "capture/PieceClassifier.h"
#include "capture/PixelMatching.h"
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/Layout.h"
#include "engine/NewRows.h"

namespace quibblo {

namespace {

using game_geometry::kCaptureOffsetX;
using game_geometry::kCellPitch;
using game_geometry::kGridTop;

bool Shows(const PixelSource& capture, int templateId, platform::Point at) {
    return MatchResourceAt(templateId, capture, at.x - kCaptureOffsetX, at.y, kTransparentColour);
}

// The first y on the marker line at game-area x whose pixel is the marker
// colour exactly.
std::optional<int> FindMarker(const PixelSource& capture, int x) {
    for (int y = kMarkerFirstY; y <= kMarkerLastY; ++y) {
        if (PixelIs(capture, x - kCaptureOffsetX, y, kEdgeMarkerColour)) {
            return y;
        }
    }
    return std::nullopt;
}

// A marker counts when the row beside it is nearly full. The row is counted
// over the columns of the previous read, as the grid just read has not been
// taken over yet.
bool MarkerBesideFullRow(const Board& board, std::optional<int> markerY, int columnsRead) {
    if (!markerY) {
        return false;
    }
    const int r = (*markerY - kGridTop) / kCellPitch;
    int pieces = 0;
    for (int k = 0; k < board.columns; ++k) {
        if (board.stagingGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)].kind != PieceKind::Empty) {
            ++pieces;
        }
    }
    // With 8 columns read, 6 pieces are enough.
    return pieces >= columnsRead - 2;
}

// Scans one band column by column; after a find the scan jumps past the
// piece. True when a piece was found.
bool ScanBand(Board& board, const PixelSource& capture, LooseBand band) {
    bool found = false;
    for (int x = board.boardLeft; x < kLooseScanRightExcluded; ++x) {
        int y = band.top;
        while (y < band.bottomExcluded) {
            // A new Cell for each probe, so nothing from a failed classification carries over to
            // the next.
            Cell piece;
            piece.column = (x - board.boardLeft) / kCellPitch;
            piece.row = (y - kGridTop) / kCellPitch;
            piece.pixelX = x;
            piece.pixelY = y;
            if (ClassifyLoosePiece(piece, capture, x - kCaptureOffsetX, y)) {
                board.loosePieces.push_back(piece);
                found = true;
                x += kLooseSkipX;
                y += kLooseSkipY;
            } else {
                ++y;
            }
        }
    }
    return found;
}

}  // namespace

std::optional<LayoutTemplate> DetectLayout(const PixelSource& capture) {
    for (const LayoutTemplate& layout : kLayoutTemplates) {
        if (Shows(capture, layout.templateId, layout.at)) {
            return layout;
        }
    }
    return std::nullopt;
}

bool IsBoardBusy(const PixelSource& capture) {
    for (platform::Point at : kBusyIndicatorAt) {
        if (Shows(capture, kBusyTemplate, at)) {
            return true;
        }
    }
    return false;
}

// Columns from columnsRead on are not touched and keep what stagingGrid held before.
int ReadGrid(Board& board, const KindTemplates& kindTemplates, const PixelSource& capture, int columnsRead) {
    int pieces = 0;
    for (int k = 0; k < columnsRead; ++k) {
        for (int r = 0; r < Board::rows; ++r) {
            Cell& cell = board.stagingGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            cell.marked = false;
            cell.pinned = false;
            ClassifyCell(cell, kindTemplates, capture, board.boardLeft + kCellPitch * k - kCaptureOffsetX,
                         kGridTop + kCellPitch * r);
            if (cell.kind != PieceKind::Empty) {
                ++pieces;
            }
        }
    }
    return pieces;
}

// Only the topmost marker pixel on each side is considered; when its row is not full enough, no
// lower one is looked for.
void ReadEdgeMarkers(Board& board, const PixelSource& capture, int columnsRead) {
    board.rightMarkerFlag = MarkerBesideFullRow(board, FindMarker(capture, kRightMarkerX), columnsRead);
    board.leftMarkerFlag = MarkerBesideFullRow(board, FindMarker(capture, kLeftMarkerX), columnsRead);
}

std::optional<int> ReadNextRowCounter(const PixelSource& strip) {
    const double limit = kTemplateLimit + strip.ColourSlack();
    int lit = 0;
    bool darkSeen = false;
    for (int i = 0; i < kNextRowCounterLights; ++i) {
        // In strip coordinates the lights are sampled at (4, 4), (16, 4) and so on.
        const ColourValue light =
            strip.PixelAt(kNextRowFirstX + kNextRowPitch * i - kNextRowStripLeft, kNextRowY - kNextRowStripTop);
        // Lit, lit and then only dark gives 2, and all dark gives 0, which is a valid count unlike
        // the empty result. After a dark light, a lit one no longer passes here and has to pass as
        // dark, so lit, dark, lit gives nothing.
        if (ColoursWithin(light, kNextRowLit, limit) && !darkSeen) {
            ++lit;
        } else if (ColoursWithin(light, kNextRowDark, limit)) {
            darkSeen = true;
        } else {
            return std::nullopt;
        }
    }
    return lit;
}

void ScanLoosePieces(Board& board, const PixelSource& capture) {
    for (GridRow& row : board.stagingGrid) {
        for (Cell& cell : row) {
            cell.ResetContent();
        }
    }
    // Stays false while the list is rebuilt and is set at the end even when neither band held a
    // piece, so that an empty list with the flag set means that none were found.
    board.looseScanned = false;
    board.loosePieces.clear();
    // The high band is scanned only when the low one is empty, so the list does not mix pieces of
    // both.
    if (!ScanBand(board, capture, kLooseBandLow)) {
        ScanBand(board, capture, kLooseBandHigh);
    }
    board.looseScanned = true;
}

}  // namespace quibblo
