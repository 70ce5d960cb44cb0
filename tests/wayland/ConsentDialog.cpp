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
constexpr std::uint32_t kDisabledBlue = 0x90B7E7;
// The Share button of a dialog that another window has pushed behind it
// (GNOME draws an unfocused window paler).
constexpr std::uint32_t kBackdropShare = 0x98BFEF;
constexpr std::uint32_t kListRow = 0xFFFFFF;
// A button is at least this wide.
constexpr int kNarrowestButton = 30;
// The monitor list's rows are at least this wide.
constexpr int kShortestRow = 300;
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

// The centre of a switch's trough: the rows that hold a run of the colour
// as long as a switch is wide (a list row's or a focus ring's runs are
// longer, the ring's sides shorter).
std::optional<platform::Point> FindSwitch(const ScreenFrame& frame, std::uint32_t colour, platform::Rect area) {
    constexpr int kShortest = 20;
    constexpr int kLongest = 60;
    area.left = std::max(area.left, 0);
    area.right = std::min(area.right, frame.width);
    std::optional<platform::Rect> bounds;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, frame.height); ++y) {
        for (int x = area.left, run = 0; x < area.right; ++x) {
            run = ColourAt(frame, x, y) == colour ? run + 1 : 0;
            const bool ends = run > 0 && (x + 1 == area.right || ColourAt(frame, x + 1, y) != colour);
            if (ends && run >= kShortest && run <= kLongest && x + 1 < area.right && x + 1 - run > area.left) {
                const platform::Rect part{x + 1 - run, y, x + 1, y + 1};
                bounds = bounds ? platform::Rect{std::min(bounds->left, part.left), bounds->top,
                                                 std::max(bounds->right, part.right), part.bottom}
                                : part;
            }
        }
    }
    if (!bounds) {
        return std::nullopt;
    }
    return platform::Point{(bounds->left + bounds->right) / 2, (bounds->top + bounds->bottom) / 2};
}

}  // namespace

std::optional<ConsentDialog> FindConsentDialog(const ScreenFrame& frame) {
    // Share, blue once a monitor is chosen, is the top-most blue; pale
    // before, while the "Remember" box below it may be blue.
    const platform::Rect whole{0, 0, frame.width, frame.height};
    std::optional<Patch> share = FindPatch(frame, kDisabledBlue, whole);
    const bool shareEnabled = !share;
    if (!share) {
        const auto blue = FindPatch(frame, kAccentBlue, whole);
        if (!blue) {
            return std::nullopt;
        }
        share = FindPatch(frame, kAccentBlue, {0, blue->bounds.top, frame.width, blue->bounds.top + 40});
    }
    if (!share) {
        return std::nullopt;
    }
    // Cancel: the grey run along a row near the buttons' top edge, above
    // the labels (the title's letters have grey edges too).
    const int buttonRow = share->bounds.top + 4;
    std::optional<Patch> cancel;
    for (int x = 0, run = 0; x < share->bounds.left && !cancel; ++x) {
        run = ColourAt(frame, x, buttonRow) == kButtonGrey ? run + 1 : 0;
        if (run > 0 && (x + 1 == share->bounds.left || ColourAt(frame, x + 1, buttonRow) != kButtonGrey) &&
            run >= kNarrowestButton) {
            const platform::Rect bounds{x + 1 - run, share->bounds.top, x + 1, share->bounds.bottom};
            cancel = Patch{bounds, {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}};
        }
    }
    if (!cancel) {
        return std::nullopt;
    }
    ConsentDialog dialog;
    dialog.share = share->centre;
    dialog.shareEnabled = shareEnabled;
    dialog.cancel = cancel->centre;
    // The first row of the monitor list, below the header.
    for (int y = share->bounds.bottom + 20; y < std::min(share->bounds.bottom + 300, frame.height) && !dialog.monitor;
         ++y) {
        int run = 0;
        for (int x = cancel->bounds.left; x < std::min(share->bounds.right, frame.width); ++x) {
            run = ColourAt(frame, x, y) == kListRow ? run + 1 : 0;
            if (run >= kShortestRow) {
                dialog.monitor = platform::Point{x - run / 2, y + 15};
                break;
            }
        }
    }
    // The switch sits at the right of its row, below the monitor list and
    // under the Share button: grey when off, blue when on.
    const platform::Rect below{share->bounds.left - 60, share->bounds.bottom + 120, share->bounds.right,
                               share->bounds.bottom + 400};
    if (const auto off = FindSwitch(frame, kSwitchOffTrough, below)) {
        dialog.allowInput = off;
    } else if (const auto on = FindSwitch(frame, kAccentBlue, below)) {
        dialog.allowInput = on;
        dialog.inputAllowed = true;
    }
    return dialog;
}

bool AnswerConsentDialog(SessionUser& user, bool share, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The pointer off the dialog, whose controls change colour under it.
    constexpr platform::Point kAside{4, 1000};
    user.MoveTo(kAside);
    // Looks until the dialog shows and `ready` holds for it.
    const auto lookFor = [&](const auto& ready) -> std::optional<ConsentDialog> {
        while (Clock::now() < deadline) {
            const auto frame = user.Look();
            const auto dialog = frame ? FindConsentDialog(*frame) : std::nullopt;
            if (dialog && ready(*dialog)) {
                return dialog;
            }
            // A window that opened after the dialog took the focus from it,
            // as the program's own window may: a person clicks the dialog's
            // title to bring it forward.
            const auto behind = frame && !dialog
                                    ? FindPatch(*frame, kBackdropShare, {0, 0, frame->width, frame->height})
                                    : std::nullopt;
            if (behind) {
                constexpr int kTitleLeftOfShare = 150;
                user.Click({behind->bounds.left - kTitleLeftOfShare, behind->centre.y});
                user.MoveTo(kAside);
            }
        }
        return std::nullopt;
    };
    // Once it has faded in: a monitor is chosen, or its row shows.
    auto dialog = lookFor([](const ConsentDialog& now) { return now.shareEnabled || now.monitor; });
    if (!dialog) {
        return false;
    }
    if (!share) {
        user.Click(dialog->cancel);
        user.MoveTo(kAside);
        return true;
    }
    // A person picks the monitor first when none is picked, and turns on
    // remote interaction, waiting each time to see the dialog take it.
    if (!dialog->shareEnabled && dialog->monitor) {
        user.Click(*dialog->monitor);
        user.MoveTo(kAside);
        // The click gives the row the focus; the space bar picks it where
        // the click alone did not.
        constexpr int kSpace = 0x20;
        user.Tap(kSpace);
        dialog = lookFor([](const ConsentDialog& now) { return now.shareEnabled; });
    }
    if (dialog && dialog->allowInput && !dialog->inputAllowed) {
        user.Click(*dialog->allowInput);
        user.MoveTo(kAside);
        dialog = lookFor([](const ConsentDialog& now) { return now.inputAllowed; });
    }
    if (!dialog || !dialog->shareEnabled) {
        return false;
    }
    user.Click(dialog->share);
    user.MoveTo(kAside);
    return true;
}

}  // namespace quibblo::testing
