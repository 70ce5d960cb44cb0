/*
 * Paints buttons and message windows straight into an Image, back to front, so later fills cover
 * earlier ones. All positions are image coordinates, including a dialog's buttons and first text
 * line, which do not move with its box.
 */
#include "sim/ScreenArt.h"

#include "sim/Font.h"

namespace quibblo::sim {
namespace {
constexpr Rgb kCream = MakeRgb(250, 246, 230);
constexpr Rgb kPaper = MakeRgb(244, 238, 222);
constexpr Rgb kInk = MakeRgb(40, 44, 60);
}  // namespace

void DrawButton(Image& image, const ButtonLook& b) {
    const Box& r = b.box;
    image.Fill(r, b.colour);
    image.Fill({r.x, r.y, r.w, 1}, Mix(b.colour, kCream, 0.55));
    image.Fill({r.x + 1, r.y + 1, r.w - 2, 1}, Mix(b.colour, kCream, 0.3));
    image.Fill({r.x + 1, r.y + r.h - 2, r.w - 2, 1}, Scale(b.colour, 0.75));
    // The dark sides start one row down, leaving the light top edge its full width; they also
    // cover the ends of the bottom row.
    image.Fill({r.x, r.y + 1, 1, r.h - 1}, Scale(b.colour, 0.45));
    image.Fill({r.x + r.w - 1, r.y + 1, 1, r.h - 1}, Scale(b.colour, 0.45));
    image.Fill({r.x, r.y + r.h - 1, r.w, 1}, Scale(b.colour, 0.45));
    // A button 26 pixels high gets double-size text, one of 25 single-size.
    const int scale = r.h >= 26 ? 2 : 1;
    DrawTextCentred(image, {r.x, r.y + 1, r.w, r.h - 1}, b.label, kCream, scale);
}

void DrawDialog(Image& image, const Box& box, Rgb accent, std::string_view title,
                const std::vector<std::string_view>& lines, int firstLineY, const std::vector<ButtonLook>& buttons) {
    // A soft shadow, the paper, a frame and the title bar.
    image.Tint({box.x + 4, box.y + 4, box.w, box.h}, 0, 0.45);
    image.Fill(box, kPaper);
    image.Frame(box, Scale(accent, 0.5), 2);
    image.Fill({box.x + 2, box.y + 2, box.w - 4, 24}, accent);
    image.Fill({box.x + 2, box.y + 2, box.w - 4, 1}, Mix(accent, kCream, 0.4));
    DrawTextCentred(image, {box.x, box.y + 3, box.w, 24}, title, kCream, 2);
    int y = firstLineY;
    for (std::string_view line : lines) {
        DrawTextCentred(image, {box.x, y, box.w, kGlyphHeight}, line, kInk, 1);
        // Lines are not wrapped, and an empty one still takes its 12 pixels: from 100, the third
        // line is at 124.
        y += 12;
    }
    for (const ButtonLook& b : buttons) {
        DrawButton(image, b);
    }
}

}  // namespace quibblo::sim
