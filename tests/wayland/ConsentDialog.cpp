#include "wayland/ConsentDialog.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace quibblo::testing {
namespace {

using Clock = std::chrono::steady_clock;
using platform::wayland::ScreenFrame;

// Adwaita's colours, as mutter draws the dialog on a plain monitor.
constexpr std::uint32_t kAccentBlue = 0x3584E4;
constexpr std::uint32_t kButtonGrey = 0xD9D9D9;
constexpr std::uint32_t kSwitchOffTrough = 0xE1E1E1;
// A control has at least this many pixels of its colour.
constexpr int kSmallestControl = 100;

std::uint32_t ColourAt(const ScreenFrame& frame, int x, int y) {
    const std::uint8_t* p =
        frame.bytes.data() + frame.stride * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x);
    const bool blueFirst = frame.order == platform::wayland::PixelOrder::BlueFirst;
    return std::uint32_t{p[blueFirst ? 2 : 0]} << 16 | std::uint32_t{p[1]} << 8 | p[blueFirst ? 0 : 2];
}

// The centre of the pixels of exactly one colour within an area (right and
// bottom excluded), and their bounds; nothing when there are too few.
struct Patch {
    platform::Rect bounds;
    platform::Point centre;
};

std::optional<Patch> FindPatch(const ScreenFrame& frame, std::uint32_t colour, platform::Rect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, frame.width);
    area.bottom = std::min(area.bottom, frame.height);
    platform::Rect bounds{area.right, area.bottom, area.left, area.top};
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (ColourAt(frame, x, y) == colour) {
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                bounds.right = std::max(bounds.right, x + 1);
                bounds.bottom = std::max(bounds.bottom, y + 1);
                ++count;
            }
        }
    }
    if (count < kSmallestControl) {
        return std::nullopt;
    }
    return Patch{bounds, {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}};
}

}  // namespace

std::optional<ConsentDialog> FindConsentDialog(const ScreenFrame& frame) {
    // Share is the top-most blue: the switch, once on, is blue too.
    const auto blue = FindPatch(frame, kAccentBlue, {0, 0, frame.width, frame.height});
    if (!blue) {
        return std::nullopt;
    }
    const platform::Rect firstRows{0, blue->bounds.top, frame.width, blue->bounds.top + 40};
    const auto share = FindPatch(frame, kAccentBlue, firstRows);
    const auto cancel = FindPatch(frame, kButtonGrey, {0, blue->bounds.top, blue->bounds.left, blue->bounds.top + 40});
    if (!share || !cancel) {
        return std::nullopt;
    }
    ConsentDialog dialog{share->centre, cancel->centre, std::nullopt, false};
    // The switch sits at the right of its row, below the monitor list.
    const platform::Rect below{cancel->bounds.left, share->bounds.bottom + 120, share->bounds.right,
                               share->bounds.bottom + 400};
    if (const auto off = FindPatch(frame, kSwitchOffTrough, below)) {
        dialog.allowInput = off->centre;
    } else if (const auto on = FindPatch(frame, kAccentBlue, below)) {
        dialog.allowInput = on->centre;
        dialog.inputAllowed = true;
    }
    return dialog;
}

bool AnswerConsentDialog(SessionUser& user, bool share, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<ConsentDialog> dialog;
    while (!dialog && Clock::now() < deadline) {
        if (const auto frame = user.Look()) {
            dialog = FindConsentDialog(*frame);
        }
    }
    if (!dialog) {
        return false;
    }
    if (!share) {
        user.Click(dialog->cancel);
        return true;
    }
    if (dialog->allowInput && !dialog->inputAllowed) {
        user.Click(*dialog->allowInput);
        // The switch slides over before Share is pressed, as a person waits to see it on.
        while (Clock::now() < deadline) {
            const auto frame = user.Look();
            const auto now = frame ? FindConsentDialog(*frame) : std::nullopt;
            if (now && now->inputAllowed) {
                break;
            }
        }
    }
    user.Click(dialog->share);
    return true;
}

}  // namespace quibblo::testing
