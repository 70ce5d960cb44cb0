/*
 * Turns a fixed table of controls in dialog units into pixel rectangles for a given font, and
 * works out the window's size and place from plain numbers. LayOutMainWindow scales each table
 * row, then hands out the extra room, and RectOf finds a rectangle in the result by id. The
 * functions share only the constant table, so they may be called in any order.
 */
#include "app/MainWindowLayout.h"

#include <algorithm>
#include <stdexcept>

namespace quibblo {
namespace {

// The dialog template in dialog units: x, y, width, height.
struct TemplateItem {
    ControlId id;
    int x, y, w, h;
};

constexpr int kTemplateWidth = 120;
constexpr int kTemplateHeight = 177;
// The row count must match the controls array of MainWindowLayout, which is filled index by index
// from this table.
constexpr std::array<TemplateItem, 6> kTemplate{{
    {ControlId::BoardView, 4, 3, 112, 129},
    {ControlId::StartButton, 59, 135, 53, 16},
    {ControlId::ShowHintButton, 6, 135, 53, 16},
    {ControlId::PlayHintButton, 6, 151, 53, 16},
    {ControlId::CollapseButton, 59, 151, 53, 16},
    {ControlId::TickerArea, 1, 168, 117, 8},
}};

// Dialog units to pixels, rounded to the nearest pixel.
int ToPixelsX(int units, const DialogBaseUnits& base) { return (units * base.charWidth + 2) / 4; }

// Adding half the divisor before the division rounds to nearest: 177 units at a height of 15 give
// 2659 / 8 = 332, where plain division would give 331.
int ToPixelsY(int units, const DialogBaseUnits& base) { return (units * base.charHeight + 4) / 8; }

}  // namespace

const platform::Rect& MainWindowLayout::RectOf(ControlId id) const {
    for (const PlacedControl& control : controls) {
        if (control.id == id) {
            return control.rect;
        }
    }
    // A layout that was only value-initialised ends here too, as its ids are all 0.
    throw std::out_of_range("no such control");
}

MainWindowLayout LayOutMainWindow(DialogBaseUnits units, platform::Size extra, int lowerBandHeight) {
    MainWindowLayout layout;
    // Negative room counts as none, so the client area never gets smaller than the template.
    extra.width = std::max(0, extra.width);
    extra.height = std::max(0, extra.height);
    layout.client = {ToPixelsX(kTemplateWidth, units) + extra.width, ToPixelsY(kTemplateHeight, units) + extra.height};
    for (std::size_t i = 0; i < kTemplate.size(); ++i) {
        const TemplateItem& item = kTemplate[i];
        platform::Rect rect;
        rect.left = ToPixelsX(item.x, units);
        rect.top = ToPixelsY(item.y, units);
        // Position and size are converted each on its own, as dialog items are.
        rect.right = rect.left + ToPixelsX(item.w, units);
        rect.bottom = rect.top + ToPixelsY(item.h, units);
        if (item.id == ControlId::BoardView) {
            rect.right += extra.width;
            rect.bottom += extra.height;
        } else {
            // An odd pixel stays on the right: 5 extra pixels move the buttons by 2. The ticker
            // keeps its left edge and is widened instead.
            const int dx = item.id == ControlId::TickerArea ? 0 : extra.width / 2;
            rect = {rect.left + dx, rect.top + extra.height, rect.right + dx, rect.bottom + extra.height};
            if (item.id == ControlId::TickerArea) {
                rect.right += extra.width;
            }
        }
        layout.controls[i] = {item.id, rect};
    }
    // Stays at 0 when the lower band is taller than the client area.
    layout.collapseOffset = std::max(0, layout.client.height - lowerBandHeight);
    return layout;
}

std::optional<platform::Size> ClientSizeForDpi(int dpi, platform::Size skin) {
    if (dpi <= 96) {
        return std::nullopt;
    }
    // The casts below drop fractions: a 250 by 305 skin becomes 257 by 359 at 120 dpi and 257 by
    // 369 at 144.
    const double heightFactor = dpi <= 120 ? 1.18 : dpi <= 144 ? 1.21 : 1.39;
    return platform::Size{static_cast<int>(skin.width * 1.03), static_cast<int>(skin.height * heightFactor)};
}

platform::Rect FitOnScreen(const platform::Rect& window, const platform::Rect& screen) {
    const auto fit = [](int start, int length, int areaStart, int areaEnd) {
        // The outer max must come last. In an area from 0 to 1920, a length of 300 at 1800 moves
        // to 1620, while a length of 2000 gives -80 and is put back to 0.
        return std::max(areaStart, std::min(start, areaEnd - length));
    };
    const int left = fit(window.left, window.Width(), screen.left, screen.right);
    const int top = fit(window.top, window.Height(), screen.top, screen.bottom);
    return {left, top, left + window.Width(), top + window.Height()};
}

}  // namespace quibblo
