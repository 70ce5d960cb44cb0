/*
 * Names the piece at a capture point by trying fixed tables of templates and colours in order,
 * where the first hit decides. Whole-cell reading goes from picture comparisons to single key
 * pixels, so the weakest evidence is used last. Loose pieces are read from three neighbouring
 * pixels alone. Both paths share one colour table and write their answer into the caller's cell.
 */
#include "capture/PieceClassifier.h"

#include <array>

#include "capture/PixelMatching.h"

namespace quibblo {
namespace {

// One row per plain colour. The four ids name bitmap resources, and keys[i] belongs to
// kKeyPoints[i], so the two arrays must keep the same order and length.
struct PieceColour {
    PieceKind kind;
    int pinnedId;
    int markedIds[2];
    int plainId;
    // Exact colours at (x + 20, y + 13), (x + 20, y + 27) and (x, y + 32).
    ColourValue keys[3];
    // Loose pieces: the pixel, the one to its right, the one above it.
    ColourValue triple[3];
};

constexpr std::array<PieceColour, 6> kColours{{
    {PieceKind::Blue, 190, {182, 174}, 157, {0xF28C07, 0xE48306, 0xF99609}, {0xE69148, 0xAB6D2C, 0xA24919}},
    {PieceKind::Green, 191, {185, 163}, 159, {0x1CC605, 0x1AB606, 0x28C613}, {0x78E376, 0x59A850, 0x5E605E}},
    {PieceKind::Orange, 192, {188, 168}, 158, {0x0695EB, 0x0784E4, 0x068CF3}, {0x336EE7, 0x2354AE, 0x50474A}},
    {PieceKind::Purple, 193, {186, 177}, 155, {0xEC07C4, 0xE708B9, 0xEA11C2}, {0xE764C3, 0xB04A99, 0x9D3A4F}},
    {PieceKind::Red, 194, {181, 176}, 156, {0x0808C6, 0x0606B5, 0x1312C7}, {0x0B0BD5, 0x0808A8, 0x310E6E}},
    {PieceKind::Yellow, 195, {187, 183}, 154, {0x07D6E8, 0x06C5D6, 0x11D8E9}, {0x7DD9E8, 0x519DA2, 0x696B63}},
}};

// The bubble and the pair kinds, in the order their templates are tried.
constexpr std::array<PieceKind, 7> kSpecialOrder{PieceKind::Bubble,       PieceKind::Fish,  PieceKind::FishOutline,
                                                 PieceKind::HeartOutline, PieceKind::Heart, PieceKind::StarOutline,
                                                 PieceKind::Star};

struct KeyPoint {
    int dx;
    int dy;
};
constexpr std::array<KeyPoint, 3> kKeyPoints{{{20, 13}, {20, 27}, {0, 32}}};

// Always returns true, so a caller can set the kind and report success in one return statement.
bool Found(Cell& cell, PieceKind kind) {
    cell.kind = kind;
    return true;
}

}  // namespace

bool ClassifyCell(Cell& cell, const KindTemplates& kindTemplates, const PixelSource& capture, int x, int y) {
    // Cleared before the first template is tried, because the cell may carry flags from an earlier
    // reading and most of the exits below do not touch them.
    cell.marked = false;
    cell.pinned = false;
    for (PieceKind kind : kSpecialOrder) {
        // The numeric value of the kind is the index into the templates, so their order must
        // follow PieceKind.
        if (MatchBitmapAt(kindTemplates[static_cast<std::size_t>(kind)], capture, x, y, kTransparentColour)) {
            return Found(cell, kind);
        }
    }
    for (const PieceColour& c : kColours) {
        if (MatchResourceAt(c.pinnedId, capture, x, y, kTransparentColour)) {
            cell.pinned = true;
            return Found(cell, c.kind);
        }
        for (int id : c.markedIds) {
            if (MatchResourceAt(id, capture, x, y, kTransparentColour)) {
                cell.marked = true;
                return Found(cell, c.kind);
            }
        }
        if (MatchResourceAt(c.plainId, capture, x, y, kTransparentColour) ||
            MatchBitmapAt(kindTemplates[static_cast<std::size_t>(c.kind)], capture, x, y, kTransparentColour)) {
            return Found(cell, c.kind);
        }
    }
    // A separate pass, so that no colour is accepted on a key pixel before the pictures of all six
    // have failed. One matching pixel is enough here: for a cell at (100, 200) the points read are
    // (120, 213), (120, 227) and (100, 232).
    for (const PieceColour& c : kColours) {
        for (std::size_t i = 0; i < kKeyPoints.size(); ++i) {
            if (PixelIs(capture, x + kKeyPoints[i].dx, y + kKeyPoints[i].dy, c.keys[i])) {
                return Found(cell, c.kind);
            }
        }
    }
    cell.kind = PieceKind::Empty;
    return false;
}

// Sets only the kind; the pinned and marked flags keep whatever values the cell came with.
bool ClassifyLoosePiece(Cell& cell, const PixelSource& capture, int x, int y) {
    for (const PieceColour& c : kColours) {
        if (MatchColourTriple(c.triple[0], c.triple[1], c.triple[2], capture, x, y)) {
            return Found(cell, c.kind);
        }
    }
    cell.kind = PieceKind::Empty;
    return false;
}

}  // namespace quibblo
