/*
 * Draws board cells and the pieces of the loose-piece round into an Image, pixel by pixel.
 * DrawCell paints in layers, slot first, then the piece body, its marks and last the flash tint;
 * each layer overwrites what lies below, so the order matters. Icons and emblems are
 * point-in-shape tests on coordinates from -1 to 1, which ForShape scans over a pixel box. Plain
 * pieces take their colours from kPalettes, and selected pixels are written late so that they hold
 * exact palette values. No state is kept between calls.
 */
#include "sim/PieceArt.h"

#include <cmath>
#include <functional>

namespace quibblo::sim {
namespace {

using Shape = std::function<bool(double u, double v)>;

constexpr double kPi = 3.14159265358979323846;

// Entries must follow the order of Kind from Blue to Yellow, because PaletteOf indexes by it.
// Colours are packed with red in the low byte, so the drawing code passes each through
// FromColourRef: 0xF28C07 becomes 0x078CF2. Pixel arrays shorter than their fixed size are padded
// with 0; the drawing loops read only width times height entries, so the padding is not drawn.
const std::array<PlainPalette, kPlainCount> kPalettes{{
    {Kind::Blue,
     157,
     3,
     3,
     {0xF28C07, 0xF28C07, 0xDA8311, 0xE48306, 0xD67B06, 0xC8750A, 0xC56D01, 0xB46908, 0xA8630A},
     {0xF28C07, 0xE48306, 0xF99609},
     141,
     2,
     2,
     {0xE69148, 0xE69148, 0xE69148, 0xE69148},
     {0xE69148, 0xAB6D2C, 0xA24919},
     190,
     182,
     1,
     9,
     174,
     2,
     9},
    {Kind::Green,
     159,
     2,
     4,
     {0x1CC605, 0x23C70C, 0x1AB606, 0x1AB606, 0x1A9708, 0x1A9708, 0x117C03, 0x0E7801, 0},
     {0x1CC605, 0x1AB606, 0x28C613},
     142,
     1,
     1,
     {0x78E376, 0, 0, 0},
     {0x78E376, 0x59A850, 0x5E605E},
     191,
     185,
     2,
     8,
     163,
     2,
     9},
    {Kind::Orange,
     158,
     2,
     4,
     {0x068CF3, 0x068CF3, 0x0784E4, 0x0B80DA, 0x026EC2, 0x0869B4, 0x065DA0, 0x045899, 0},
     {0x0695EB, 0x0784E4, 0x068CF3},
     144,
     2,
     2,
     {0x336EE7, 0x336EE7, 0x336EE7, 0x336EE7},
     {0x336EE7, 0x2354AE, 0x50474A},
     192,
     188,
     1,
     8,
     168,
     2,
     9},
    {Kind::Purple,
     155,
     2,
     3,
     {0xE708B9, 0xEA11C2, 0xDC06B2, 0xD506AC, 0xB80A96, 0xB2038D, 0, 0, 0},
     {0xEC07C4, 0xE708B9, 0xEA11C2},
     143,
     2,
     2,
     {0xE764C3, 0xE764C3, 0xE764C3, 0xE764C3},
     {0xE764C3, 0xB04A99, 0x9D3A4F},
     193,
     186,
     2,
     8,
     177,
     2,
     9},
    {Kind::Red,
     156,
     3,
     3,
     {0x0606B5, 0x0808C6, 0x1212B6, 0x0606B5, 0x0606B5, 0x090898, 0x090898, 0x080886, 0x080886},
     {0x0808C6, 0x0606B5, 0x1312C7},
     145,
     2,
     2,
     {0x0404E5, 0x0B0BD5, 0x0404E5, 0x0404E5},
     {0x0B0BD5, 0x0808A8, 0x310E6E},
     194,
     181,
     2,
     8,
     176,
     2,
     9},
    {Kind::Yellow,
     154,
     2,
     3,
     {0x06C5D6, 0x11D8E9, 0x06C5D6, 0x08B8C8, 0x0BB0BE, 0x08A0AE, 0, 0, 0},
     {0x07D6E8, 0x06C5D6, 0x11D8E9},
     146,
     1,
     2,
     {0x7DD9E8, 0x7DD9E8, 0, 0},
     {0x7DD9E8, 0x519DA2, 0x696B63},
     195,
     187,
     1,
     8,
     183,
     1,
     9},
}};

// Not in Kind order, since Fish stands before FishOutline: look an entry up by its kind, not by
// its position.
const std::array<SpecialCut, 7> kSpecialCuts{{
    {Kind::Bubble, 160, 12, 5},
    {Kind::Fish, 169, 5, 10},
    {Kind::FishOutline, 172, 5, 5},
    {Kind::HeartOutline, 161, 10, 6},
    {Kind::Heart, 162, 23, 7},
    {Kind::StarOutline, 165, 6, 5},
    {Kind::Star, 164, 5, 8},
}};

constexpr Rgb kSlotFill = MakeRgb(15, 21, 38);
constexpr Rgb kSlotShade = MakeRgb(10, 14, 28);
constexpr Rgb kSlotLight = MakeRgb(36, 48, 78);
constexpr Rgb kIvory = MakeRgb(247, 241, 226);
constexpr Rgb kNearWhite = MakeRgb(250, 250, 246);
constexpr Rgb kSteelLight = MakeRgb(176, 182, 192);
constexpr Rgb kSteelDark = MakeRgb(104, 110, 122);
// kRibbon and kCoin are indexed by the shimmer phase, which must be 0 or 1.
constexpr Rgb kRibbon[2] = {MakeRgb(255, 236, 160), MakeRgb(255, 168, 206)};
constexpr Rgb kCoin[2] = {MakeRgb(255, 204, 40), MakeRgb(250, 120, 180)};
// First and last full ribbon row, counted from the piece's top. Starting at row 4 keeps the ribbon
// clear of the palette corner pixels, which reach row 3 at most.
constexpr int kRibbonTop = 4;
constexpr int kRibbonBottom = 12;

// Measures the angle clockwise from straight up and finds the 36-degree sector that holds it.
// Outline corners alternate between radius 1.0 and 0.42, so one edge per sector settles the
// question. At 50 degrees i is 1, and the edge runs from radius 0.42 at 36 degrees to 1.0 at 72.
bool StarShape(double u, double v) {
    // A five-pointed star, one point up; inside when the point lies within the
    // star's outline, tested against each of its ten edges.
    double angle = std::atan2(u, -v);
    if (angle < 0) angle += 2 * kPi;
    const double sector = 2 * kPi / 10;
    const int i = static_cast<int>(angle / sector);
    const double a0 = i * sector;
    const double a1 = (i + 1) * sector;
    const double r0 = (i % 2 == 0) ? 1.0 : 0.42;
    const double r1 = (i % 2 == 0) ? 0.42 : 1.0;
    const double x0 = r0 * std::sin(a0), y0 = -r0 * std::cos(a0);
    const double x1 = r1 * std::sin(a1), y1 = -r1 * std::cos(a1);
    // Same side of the edge as the centre.
    const double side = (x1 - x0) * (v - y0) - (y1 - y0) * (u - x0);
    const double centre = (x1 - x0) * (0 - y0) - (y1 - y0) * (0 - x0);
    // A product of zero means the point lies on the edge, which counts as inside.
    return side * centre >= 0;
}

// Uses the heart curve (x² + y² - 1)³ - x²y³ = 0, which is negative inside. v is negated because
// rows grow downwards while the curve's lobes point up. The factor 1.25 and shift 0.2 fit the
// curve into the box: its lower tip at y = -1 lands at v = 0.96.
bool HeartShape(double u, double v) {
    const double x = u * 1.25;
    const double y = -v * 1.25 + 0.2;
    const double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

// The body is an ellipse from u = -0.88 to 0.48, and the tail a triangle that opens to the right
// from u = 0.42, so the two overlap and leave no gap. At u = 1 the tail's half height is 0.58 *
// 1.05 = 0.609.
bool FishShape(double u, double v) {
    const double bx = (u + 0.2) / 0.68;
    const double by = v / 0.58;
    if (bx * bx + by * by <= 1) return true;
    return u >= 0.42 && u <= 1.0 && std::abs(v) <= (u - 0.42) * 1.05 && std::abs(v) <= 0.62;
}

// Maps pixel centres of box to shape coordinates. In a box 22 pixels wide the first column gives
// -10.5 / 11, about -0.95, and the last +0.95. It holds only a reference, so the Box must outlive
// it.
struct ShapeBox {
    const Box& box;
    double U(int x) const { return (x + 0.5 - (box.x + box.w / 2.0)) / (box.w / 2.0); }
    double V(int y) const { return (y + 0.5 - (box.y + box.h / 2.0)) / (box.h / 2.0); }
};

// Calls paint(x, y, edge) for every pixel of box inside the shape; edge tells
// whether a 4-neighbour lies outside it.
void ForShape(const Box& box, const Shape& shape, const std::function<void(int, int, bool)>& paint) {
    const ShapeBox sb{box};
    auto in = [&](int x, int y) { return shape(sb.U(x), sb.V(y)); };
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (in(x, y)) {
                // Neighbours are judged by the shape alone, even beyond the box. There |u| or |v|
                // exceeds 1, which the shapes used here count as outside, so an outline also
                // closes at the box border.
                const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
                paint(x, y, edge);
            }
        }
    }
}

constexpr Rgb kStarColours[5] = {MakeRgb(240, 60, 60), MakeRgb(250, 170, 30), MakeRgb(60, 190, 80),
                                 MakeRgb(50, 120, 230), MakeRgb(170, 70, 210)};

// The outline kinds paint edge pixels only, so the background shows through their middle; their
// partners fill the whole shape and darken the edge.
void DrawIcon(Image& image, const Box& box, Kind kind) {
    const ShapeBox sb{box};
    switch (kind) {
        case Kind::StarOutline:
            ForShape(box, StarShape, [&](int x, int y, bool edge) {
                if (edge) image.Set(x, y, MakeRgb(200, 140, 10));
            });
            break;
        case Kind::Star:
            ForShape(box, StarShape, [&](int x, int y, bool edge) {
                double a = std::atan2(sb.U(x), -sb.V(y));
                if (a < 0) a += 2 * kPi;
                // Adding 36 degrees centres each 72-degree wedge on a star point instead of
                // starting it there. At 350 degrees, 386 / 72 truncates to 5, and the remainder by
                // 5 brings it back to 0, the wedge of the top point.
                const int sector = static_cast<int>((a + kPi / 5) / (2 * kPi / 5)) % 5;
                image.Set(x, y, edge ? Scale(kStarColours[sector], 0.7) : kStarColours[sector]);
            });
            break;
        case Kind::HeartOutline:
            ForShape(box, HeartShape, [&](int x, int y, bool edge) {
                if (edge) image.Set(x, y, MakeRgb(226, 60, 120));
            });
            break;
        case Kind::Heart:
            ForShape(box, HeartShape, [&](int x, int y, bool edge) {
                image.Set(x, y, edge ? MakeRgb(140, 10, 40) : MakeRgb(225, 35, 70));
            });
            break;
        case Kind::FishOutline:
            ForShape(box, FishShape, [&](int x, int y, bool edge) {
                if (edge) image.Set(x, y, MakeRgb(30, 120, 200));
            });
            break;
        case Kind::Fish:
            ForShape(box, FishShape, [&](int x, int y, bool edge) {
                image.Set(x, y, edge ? MakeRgb(10, 50, 110) : MakeRgb(40, 140, 220));
            });
            break;
        default: return;
    }
    if (kind == Kind::Fish || kind == Kind::FishOutline) {
        // The eye.
        const int ex = box.x + static_cast<int>(box.w * 0.28);
        // In a card's 22-pixel icon box the eye falls at column 6, row 8: inside the body, at the
        // end away from the tail.
        const int ey = box.y + static_cast<int>(box.h * 0.40);
        image.Set(ex, ey, kind == Kind::Fish ? MakeRgb(250, 250, 240) : MakeRgb(30, 120, 200));
    }
}

// The default serves Fish, the one remaining kind that DrawCard is given.
Rgb FrameColour(Kind k) {
    switch (k) {
        case Kind::StarOutline: return MakeRgb(236, 190, 60);
        case Kind::Star: return MakeRgb(190, 118, 20);
        case Kind::HeartOutline: return MakeRgb(244, 140, 180);
        case Kind::Heart: return MakeRgb(186, 20, 62);
        case Kind::FishOutline: return MakeRgb(110, 190, 235);
        default: return MakeRgb(20, 80, 160);
    }
}

// Fills the whole 35 x 35 cell, wiping whatever was drawn there before, so it has to run ahead of
// the piece. Rows and columns 0 and 34 keep the board background; the dark top and left lines and
// light bottom and right lines make the slot look sunken.
void DrawSlot(Image& image, int x, int y) {
    image.Fill({x, y, geo::kCellPitch, geo::kCellPitch}, kBoardBackground);
    image.Fill({x + 1, y + 1, 32, 32}, kSlotFill);
    image.Fill({x + 1, y + 1, 32, 1}, kSlotShade);
    image.Fill({x + 1, y + 1, 1, 32}, kSlotShade);
    image.Fill({x + 1, y + 33, 33, 1}, kSlotLight);
    image.Fill({x + 33, y + 1, 1, 33}, kSlotLight);
}

// The frame colour is laid over the full piece and ivory over its middle, leaving a border 3
// pixels wide. The lighter and darker lines then go on rows 1 and 32 of that border, and the icon
// gets the inner 22 x 22 pixels.
void DrawCard(Image& image, int x, int y, Kind kind) {
    const int s = geo::kPieceSize;
    const Rgb frame = FrameColour(kind);
    image.Fill({x, y, s, s}, frame);
    image.Fill({x + 3, y + 3, s - 6, s - 6}, kIvory);
    image.Fill({x + 1, y + 1, s - 2, 1}, Mix(frame, kNearWhite, 0.35));
    image.Fill({x + 1, y + s - 2, s - 2, 1}, Scale(frame, 0.75));
    // Rounded corners show the slot behind.
    for (const auto& [cx, cy] : {std::pair{0, 0}, {s - 1, 0}, {0, s - 1}, {s - 1, s - 1}}) {
        image.Set(x + cx, y + cy, kSlotShade);
    }
    DrawIcon(image, {x + 6, y + 6, s - 12, s - 12}, kind);
}

void DrawBubble(Image& image, int x, int y) {
    image.FillEllipse(x + 17, y + 17, 15.5, 15.5, MakeRgb(40, 118, 196));
    for (int j = 0; j < 28; ++j) {
        // Dividing by 27 makes the gradient reach its second colour exactly on the last of the 28
        // rows. This disc shares the centre (17, 17) with the ellipse below it but has radius 13.5
        // against 15.5, which leaves a 2-pixel rim.
        const Rgb c = Mix(MakeRgb(168, 222, 250), MakeRgb(92, 168, 232), j / 27.0);
        for (int i = 0; i < 28; ++i) {
            const double dx = i + 0.5 - 14;
            const double dy = j + 0.5 - 14;
            if (dx * dx + dy * dy <= 13.5 * 13.5) {
                image.Set(x + 3 + i, y + 3 + j, c);
            }
        }
    }
    image.FillEllipse(x + 11, y + 10, 5, 3.5, MakeRgb(236, 248, 254));
    image.FillEllipse(x + 24, y + 25, 2, 2, MakeRgb(200, 236, 252));
}

// The emblem fills columns 11 to 23 and rows 14 to 26 of the piece. That keeps it between the two
// palette pixels DrawPlain sets in column 20, on rows 13 and 27.
void DrawEmblem(Image& image, int x, int y, Kind kind, Rgb colour) {
    const Box box{x + 11, y + 14, 13, 13};
    Shape shape;
    switch (kind) {
        case Kind::Blue:
            shape = [](double u, double v) {
                const double d = u * u + v * v;
                // 0.36 is 0.6 squared, so the ring covers radii from 0.6 to 1.
                return d <= 1 && d >= 0.36;
            };
            break;
        case Kind::Green: shape = [](double u, double v) { return v <= 0.9 && std::abs(u) * 2 <= v + 1.0; }; break;
        case Kind::Orange:
            shape = [](double u, double v) {
                return std::abs(u) <= 0.8 && std::abs(v) <= 0.8 && (std::abs(u) >= 0.4 || std::abs(v) >= 0.4);
            };
            break;
        case Kind::Purple: shape = [](double u, double v) { return std::abs(u) + std::abs(v) <= 1; }; break;
        case Kind::Red:
            shape = [](double u, double v) {
                return (std::abs(u) <= 0.3 && std::abs(v) <= 0.95) || (std::abs(v) <= 0.3 && std::abs(u) <= 0.95);
            };
            break;
        default:
            shape = [](double u, double v) { return std::abs(v) <= 0.95 && std::abs(std::abs(u) - 0.55) <= 0.25; };
            break;
    }
    ForShape(box, shape, [&](int px, int py, bool) { image.Set(px, py, colour); });
}

void DrawPlain(Image& image, int x, int y, const PlainPalette& p) {
    const int s = geo::kPieceSize;
    const Rgb k1 = FromColourRef(p.keys[0]);
    const Rgb k2 = FromColourRef(p.keys[1]);
    const Rgb k3 = FromColourRef(p.keys[2]);
    for (int j = 0; j < s; ++j) {
        const Rgb body = Mix(k1, k2, j / static_cast<double>(s - 1));
        for (int i = 0; i < s; ++i) {
            Rgb c = body;
            // The dark rim is tested first, so it wins over the left and top edges at the corners
            // where they meet.
            if (i >= s - 3 || j >= s - 3) {
                c = Scale(k2, 0.72);
            } else if (i < 3) {
                c = k3;
            } else if (j < 3) {
                c = Mix(k1, kNearWhite, 0.25);
            }
            image.Set(x + i, y + j, c);
        }
    }
    const Box shine{x + 6, y + 5, 20, 6};
    for (int j = shine.y; j < shine.y + shine.h; ++j) {
        for (int i = shine.x; i < shine.x + shine.w; ++i) {
            const double dx = (i + 0.5 - (shine.x + 10)) / 10;
            const double dy = (j + 0.5 - (shine.y + 3)) / 3;
            if (dx * dx + dy * dy <= 1) {
                image.Set(i, j, Mix(image.Get(i, j), kNearWhite, 0.3));
            }
        }
    }
    DrawEmblem(image, x, y, p.kind, Scale(k2, 0.62));
    // The corner pixels and the three single pixels below come after all shading, because they
    // must hold the palette's values unchanged. Drawing the shine or emblem later could alter
    // them.
    for (int j = 0; j < p.cornerH; ++j) {
        for (int i = 0; i < p.cornerW; ++i) {
            image.Set(x + i, y + j, FromColourRef(p.corner[j * p.cornerW + i]));
        }
    }
    image.Set(x + 20, y + 13, k1);
    image.Set(x + 20, y + 27, k2);
    // Row 32 lies in the dark bottom rim, so the left edge's colour has to be put back here
    // explicitly.
    image.Set(x, y + 32, k3);
}

// A pinned piece shows only the clamp, even if it is marked too. phase indexes two-entry arrays,
// so callers must pass 0 or 1. Both marks stay clear of the single palette pixels on rows 13, 27
// and 32, though the clamp does cover part of the corner pixels.
void DrawMarks(Image& image, int x, int y, const Piece& piece, int phase) {
    if (piece.pinned) {
        // A steel clamp across the top of the piece, bolted at both ends.
        for (int j = 1; j <= 5; ++j) {
            image.Fill({x, y + j, geo::kPieceSize, 1}, Mix(kSteelLight, kSteelDark, (j - 1) / 4.0));
        }
        for (int bx : {5, 28}) {
            image.FillEllipse(x + bx + 0.5, y + 3.5, 2.2, 2.2, MakeRgb(70, 74, 84));
            image.Set(x + bx, y + 3, MakeRgb(200, 206, 214));
        }
    } else if (piece.marked) {
        // A ribbon down the left edge and a coin at the top right; both
        // shimmer between two looks.
        image.Fill({x, y + kRibbonTop, 4, kRibbonBottom - kRibbonTop + 1}, kRibbon[phase]);
        image.Set(x + 1, y + kRibbonBottom + 1, kRibbon[phase]);
        image.Set(x + 2, y + kRibbonBottom + 1, kRibbon[phase]);
        image.FillEllipse(x + 26, y + 8, 4.5, 4.5, Scale(kCoin[phase], 0.7));
        image.FillEllipse(x + 26, y + 8, 3.2, 3.2, kCoin[phase]);
    }
}

}  // namespace

const std::array<PlainPalette, kPlainCount>& PlainPalettes() { return kPalettes; }

// plain must satisfy IsPlain, since the index is not checked: Blue gives 0 and Yellow 5.
const PlainPalette& PaletteOf(Kind plain) { return kPalettes[static_cast<int>(plain) - static_cast<int>(Kind::Blue)]; }

const std::array<SpecialCut, 7>& SpecialCuts() { return kSpecialCuts; }

// (x, y) is the cell's top-left corner. Marks are drawn on plain pieces only, so the flags of
// other kinds have no visible effect, and an empty cell ends as a bare slot even when flashing is
// set.
void DrawCell(Image& image, int x, int y, const Piece& piece, int phase, bool flashing) {
    DrawSlot(image, x, y);
    if (piece.kind == Kind::Empty) {
        return;
    }
    if (IsPlain(piece.kind)) {
        DrawPlain(image, x, y, PaletteOf(piece.kind));
        // Masking with 1 lets the caller pass a running counter: phases 6 and 7 become 0 and 1.
        DrawMarks(image, x, y, piece, phase & 1);
    } else if (piece.kind == Kind::Bubble) {
        DrawBubble(image, x, y);
    } else {
        DrawCard(image, x, y, piece.kind);
    }
    if (flashing) {
        // The tint comes last and covers the whole piece, so while a piece flashes its palette
        // pixels no longer have their exact colours.
        image.Tint({x, y, geo::kPieceSize, geo::kPieceSize}, MakeRgb(255, 250, 220), 0.55);
    }
}

// Kinds that are not plain have no palette and draw nothing. Nothing is painted behind the piece,
// so its cut corners keep the picture's earlier pixels.
void DrawLoosePiece(Image& image, int keyX, int keyY, Kind kind) {
    if (!IsPlain(kind)) {
        return;
    }
    const PlainPalette& p = PaletteOf(kind);
    const Rgb light = FromColourRef(p.triple[0]);
    const Rgb dark = FromColourRef(p.triple[1]);
    const Rgb outline = FromColourRef(p.triple[2]);
    const int left = keyX - geo::kLooseHalfWidth;
    const int top = keyY - 1;
    const int s = geo::kLooseSize;
    for (int j = 0; j < s; ++j) {
        for (int i = 0; i < s; ++i) {
            // Corners cut by two pixels make the piece an octagon.
            const int cx = std::min(i, s - 1 - i);
            const int cy = std::min(j, s - 1 - j);
            if (cx + cy < 3) {
                continue;
            }
            // The sum 3 is the first diagonal left after the cut; colouring it as edge joins the
            // outline around each corner.
            const bool edge = i == 0 || j == 0 || i == s - 1 || j == s - 1 || cx + cy == 3;
            const int x = left + i;
            // The key column itself belongs to the light half: 14 columns, 0 to 13, are light and
            // the other 12 dark, before the outline is counted.
            image.Set(x, top + j, edge ? outline : (x <= keyX ? light : dark));
        }
    }
    image.FillEllipse(left + 7, top + 8, 3, 2.5, Mix(light, kNearWhite, 0.45));
    // Written last so that neither the halves nor the shine cover these pixels. The block ends at
    // column keyX and starts at row keyY, just under the top outline: with kindW = 2 it fills
    // columns keyX - 1 and keyX.
    for (int j = 0; j < p.kindH; ++j) {
        for (int i = 0; i < p.kindW; ++i) {
            image.Set(keyX - p.kindW + 1 + i, keyY + j, FromColourRef(p.kindPixels[j * p.kindW + i]));
        }
    }
}

// Gives other files the bare icon, without card or slot, scaled to any box. Kinds outside the
// pairs draw nothing.
void DrawPairIcon(Image& image, const Box& box, Kind kind) { DrawIcon(image, box, kind); }

}  // namespace quibblo::sim
