#include "tools/quibblo-art/WindowArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sim/Font.h"

namespace quibblo::art {
namespace {

using sim::Box;
using sim::Image;
using sim::MakeRgb;
using sim::Mix;
using sim::Rgb;
using sim::Scale;

constexpr Rgb kNavyTop = MakeRgb(38, 52, 90);
constexpr Rgb kNavyBottom = MakeRgb(24, 32, 56);
constexpr Rgb kButtonRow = MakeRgb(30, 41, 71);
constexpr Rgb kStatusStrip = MakeRgb(14, 18, 32);
constexpr Rgb kOrange = MakeRgb(255, 150, 0);
constexpr Rgb kCream = MakeRgb(250, 246, 230);
constexpr Rgb kFaceBlue = MakeRgb(46, 112, 206);
constexpr Rgb kFaceGrey = MakeRgb(92, 104, 128);

// The mirror view's frame and the lines between the skin's three bands.
constexpr int kButtonRowTop = 217;
constexpr int kStatusStripTop = 272;
constexpr Box kMirrorFrame{3, 2, 174, 213};

// Whether (x, y) lies inside a rectangle of w x h whose corners are rounded
// with the given radius.
bool InsideRounded(int x, int y, int w, int h, int radius) {
    const int cx = std::clamp(x, radius, w - 1 - radius);
    const int cy = std::clamp(y, radius, h - 1 - radius);
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= (radius + 0.25) * (radius + 0.25);
}

void FillRounded(Image& img, const Box& box, int radius, Rgb colour) {
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            if (InsideRounded(x, y, box.w, box.h, radius)) {
                img.Set(box.x + x, box.y + y, colour);
            }
        }
    }
}

// Text drawn twice, one pixel apart, so that the small font reads as bold.
void DrawBoldCentred(Image& img, const Box& box, std::string_view text, Rgb colour) {
    const int width = sim::TextWidth(text) + 1;
    const int x = box.x + (box.w - width) / 2;
    const int y = box.y + (box.h - sim::kGlyphHeight) / 2;
    sim::DrawText(img, x, y, text, colour);
    sim::DrawText(img, x + 1, y, text, colour);
}

}  // namespace

Image WindowSkin() {
    Image img(kSkinWidth, kSkinHeight, kNavyBottom);
    for (int y = 0; y < kButtonRowTop; ++y) {
        img.Fill({0, y, kSkinWidth, 1}, Mix(kNavyTop, kNavyBottom, static_cast<double>(y) / kButtonRowTop));
    }
    // A sunken frame around the mirror of the board.
    const Box& f = kMirrorFrame;
    img.Fill({f.x, f.y, f.w, 1}, Scale(kNavyTop, 0.55));
    img.Fill({f.x, f.y, 1, f.h}, Scale(kNavyTop, 0.55));
    img.Fill({f.x, f.y + f.h - 1, f.w, 1}, Mix(kNavyTop, kCream, 0.25));
    img.Fill({f.x + f.w - 1, f.y, 1, f.h}, Mix(kNavyTop, kCream, 0.25));

    img.Fill({0, kButtonRowTop, kSkinWidth, kStatusStripTop - kButtonRowTop}, kButtonRow);
    img.Fill({0, kButtonRowTop - 1, kSkinWidth, 1}, Mix(kNavyBottom, kCream, 0.2));

    img.Fill({0, kStatusStripTop, kSkinWidth, kSkinHeight - kStatusStripTop}, kStatusStrip);
    img.Fill({0, kStatusStripTop, kSkinWidth, 1}, Scale(kOrange, 0.55));
    return img;
}

Image ButtonFace(std::string_view word, FaceState state) {
    Image img(kFaceWidth, kFaceHeight, kButtonRow);
    const Box bar{1, 1, kFaceWidth - 2, kFaceHeight - 2};
    const bool pressed = state == FaceState::Pressed;
    const Rgb base = state == FaceState::Disabled ? kFaceGrey : pressed ? Scale(kFaceBlue, 0.78) : kFaceBlue;
    constexpr int kRadius = 6;
    FillRounded(img, bar, kRadius, Scale(base, 0.5));
    FillRounded(img, {bar.x + 1, bar.y + 1, bar.w - 2, bar.h - 2}, kRadius - 1, base);
    // A light upper half, as on the game's own buttons; none while pressed.
    if (!pressed) {
        for (int y = bar.y + 2; y < bar.y + bar.h / 2; ++y) {
            for (int x = bar.x + 2; x < bar.x + bar.w - 2; ++x) {
                if (InsideRounded(x - bar.x - 1, y - bar.y - 1, bar.w - 2, bar.h - 2, kRadius - 1)) {
                    img.Set(x, y, Mix(img.Get(x, y), kCream, 0.16));
                }
            }
        }
    }
    const Rgb ink = state == FaceState::Disabled ? Mix(kFaceGrey, kCream, 0.45) : kCream;
    const int shift = pressed ? 1 : 0;
    const Box label{bar.x + shift, bar.y + shift, bar.w, bar.h};
    DrawBoldCentred(img, {label.x, label.y + 1, label.w, label.h}, word, Scale(base, 0.4));
    DrawBoldCentred(img, label, word, ink);
    return img;
}

Image MainIcon(int size) {
    Image img(size, size, 0);
    const double unit = size / 16.0;
    const auto px = [unit](double v) { return static_cast<int>(std::lround(v * unit)); };
    const int radius = std::max(1, px(3));
    FillRounded(img, {0, 0, size, size}, radius, Scale(kNavyTop, 0.6));
    FillRounded(img, {px(0.5), px(0.5), size - 2 * px(0.5), size - 2 * px(0.5)}, std::max(1, radius - px(0.5)),
                kNavyBottom);

    // Three columns hanging from the top, as in the game's well.
    struct Column {
        double x;
        std::array<Rgb, 3> pieces;
        int count;
    };
    const std::array<Column, 3> columns{{
        {2.0, {MakeRgb(52, 120, 230), MakeRgb(60, 180, 80), MakeRgb(52, 120, 230)}, 3},
        {6.25, {MakeRgb(240, 140, 30), MakeRgb(220, 50, 50), 0}, 2},
        {10.5, {MakeRgb(240, 210, 40), MakeRgb(150, 70, 200), MakeRgb(240, 210, 40)}, 3},
    }};
    const double piece = 3.5;
    const double pitch = 4.0;
    for (const Column& c : columns) {
        for (int i = 0; i < c.count; ++i) {
            const Box box{px(c.x), px(1.5 + pitch * i), std::max(1, px(c.x + piece) - px(c.x)),
                          std::max(1, px(1.5 + pitch * i + piece) - px(1.5 + pitch * i))};
            const int r = std::max(0, px(0.9));
            FillRounded(img, box, r, Scale(c.pieces[i], 0.7));
            if (box.w > 2 && box.h > 2) {
                FillRounded(img, {box.x, box.y, box.w, box.h - std::max(1, px(0.35))}, r, c.pieces[i]);
            }
        }
    }
    // The piece about to be dropped: the middle column's next piece, lifted
    // under the arrow pointing up into the column.
    const Rgb next = MakeRgb(220, 50, 50);
    const Box drop{px(6.25), px(11.75), std::max(1, px(9.75) - px(6.25)), std::max(1, px(15.25) - px(11.75))};
    FillRounded(img, drop, std::max(0, px(0.9)), next);
    const int tipY = px(9.6);
    const int baseY = px(11.2);
    const double mid = px(8.0);
    for (int y = tipY; y < baseY && baseY > tipY; ++y) {
        const double half = (y - tipY + 0.5) * (px(1.6) / static_cast<double>(baseY - tipY));
        for (int x = static_cast<int>(std::floor(mid - half)); x < static_cast<int>(std::ceil(mid + half)); ++x) {
            img.Set(x, y, kCream);
        }
    }
    return img;
}

Image PlayIcon(Rgb background) {
    constexpr int n = kSmallIconSize;
    Image img(n, n, background);
    const Rgb red = MakeRgb(210, 40, 40);
    // Pointing right: rows 2 to 13, each two pixels longer than the one
    // nearer the edge, from column 3 to at most column 13.
    for (int y = 2; y <= 13; ++y) {
        const int reach = 3 + std::min(y - 2, 13 - y) * 2;
        for (int x = 3; x <= reach; ++x) {
            const bool edge = x == 3 || x >= reach - 1 || y == 2 || y == 13;
            img.Set(x, y, edge ? Scale(red, 0.6) : Mix(red, kCream, y < 8 ? 0.18 : 0.0));
        }
    }
    return img;
}

Image FolderIcon(Rgb background) {
    constexpr int n = kSmallIconSize;
    Image img(n, n, background);
    const Rgb back = MakeRgb(214, 160, 48);
    const Rgb front = MakeRgb(246, 200, 80);
    const Rgb outline = Scale(back, 0.55);
    // The folder's back with its tab on the left.
    img.Fill({1, 3, 5, 2}, outline);
    img.Fill({2, 4, 3, 1}, back);
    img.Fill({1, 5, 12, 9}, outline);
    img.Fill({2, 6, 10, 7}, back);
    // The open front, its top edge leaning to the right.
    for (int y = 7; y <= 13; ++y) {
        const int left = 1 + (13 - y) / 2;
        const int right = left + 11;
        img.Fill({left, y, right - left + 1, 1}, y == 7 || y == 13 ? outline : front);
        img.Set(left, y, outline);
        img.Set(right, y, outline);
    }
    return img;
}

}  // namespace quibblo::art
