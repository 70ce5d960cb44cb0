/*
 * Holds a simulated desktop as one front-to-back list of windows, which their parent handles turn
 * into a tree, beside a background image and a set of pressed keys. Hit tests walk the tree from
 * the front and captures from the back, and both skip the whole subtree of a hidden window. Sent
 * input first changes the cursor and keys, is then logged, and reaches the hook last. One
 * non-recursive mutex guards this state: the private helpers expect it to be held, so a public
 * method that holds it must not call another one that locks.
 */
#include "platform/fake/FakeDesktop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quibblo::platform {

namespace {

// This handle has no entry in windows_. Methods that accept it test for it themselves; calls that
// rely on Find treat it as an unknown window.
constexpr WindowHandle kDesktopHandle = 1;
constexpr Size kDefaultScreen{1920, 1080};
constexpr double kAbsoluteRange = 65535.0;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Inverse of the normalisation the engine applies: 0..65535 across the
// screen, 65535 meaning the last pixel.
int FromNormalised(int value, int pixels) {
    // For 1920 pixels last is 1919, so 65535 gives 1919 and 32768 gives 959.51, rounded to 960. On
    // a screen one pixel wide last is still 1, and ApplyMouse clamps the result to 0.
    const int last = std::max(pixels - 1, 1);
    return static_cast<int>(std::lround(static_cast<double>(value) * last / kAbsoluteRange));
}

// Keys and mouse buttons share one set of virtual key codes. A repeated press adds nothing, so a
// single release ends it.
void SetButton(std::set<int>& keys, int virtualKey, bool down) {
    if (down) {
        keys.insert(virtualKey);
    } else {
        keys.erase(virtualKey);
    }
}

}  // namespace

FakeDesktop::FakeDesktop() : background_(kDefaultScreen.width, kDefaultScreen.height) {}

// A delegating constructor cannot initialise members in its own list, so the clock is set in the
// body.
FakeDesktop::FakeDesktop(const Clock& clock) : FakeDesktop() { clock_ = &clock; }

// Null for an unknown handle. The pointer leads into windows_, so adding, closing or reordering
// windows invalidates it; use it only under the same lock.
FakeDesktop::Entry* FakeDesktop::Find(WindowHandle window) {
    auto it =
        std::find_if(windows_.begin(), windows_.end(), [window](const Entry& e) { return e.info.handle == window; });
    return it == windows_.end() ? nullptr : &*it;
}

const FakeDesktop::Entry* FakeDesktop::Find(WindowHandle window) const {
    auto it =
        std::find_if(windows_.begin(), windows_.end(), [window](const Entry& e) { return e.info.handle == window; });
    return it == windows_.end() ? nullptr : &*it;
}

// Judges the window's own flags alone. The tree walks apply it at each level, which is how a
// hidden parent hides its children.
bool FakeDesktop::Shown(const Entry& entry) const { return entry.info.visible && !entry.info.minimised; }

std::vector<WindowInfo> FakeDesktop::TopLevelWindows() const {
    std::lock_guard lock(mutex_);
    std::vector<WindowInfo> result;
    for (const Entry& entry : windows_) {
        if (entry.parent == kNoWindow) {
            result.push_back(entry.info);
        }
    }
    return result;
}

std::optional<WindowInfo> FakeDesktop::Window(WindowHandle window) const {
    std::lock_guard lock(mutex_);
    if (window == kDesktopHandle) {
        WindowInfo desktop;
        desktop.handle = kDesktopHandle;
        desktop.visible = true;
        desktop.outer = Rect{0, 0, background_.Width(), background_.Height()};
        return desktop;
    }
    const Entry* entry = Find(window);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->info;
}

bool FakeDesktop::IsWindow(WindowHandle window) const {
    std::lock_guard lock(mutex_);
    return window == kDesktopHandle || Find(window) != nullptr;
}

WindowHandle FakeDesktop::Parent(WindowHandle window) const {
    std::lock_guard lock(mutex_);
    const Entry* entry = Find(window);
    // A top-level window and an unknown one both give kNoWindow; IsWindow tells them apart.
    return entry == nullptr ? kNoWindow : entry->parent;
}

// Depth first: each window is followed directly by its own descendants, with siblings front-most
// first. The recursion ends because AddWindow accepts only an existing parent and nothing changes
// it later, so no loop can form.
void FakeDesktop::AppendDescendants(WindowHandle window, std::vector<WindowInfo>& out) const {
    for (const Entry& entry : windows_) {
        if (entry.parent == window) {
            out.push_back(entry.info);
            AppendDescendants(entry.info.handle, out);
        }
    }
}

std::vector<WindowInfo> FakeDesktop::Descendants(WindowHandle window) const {
    std::lock_guard lock(mutex_);
    std::vector<WindowInfo> result;
    // Top-level windows carry kNoWindow as their parent, so a walk from it would list the whole
    // desktop.
    if (window != kNoWindow && Find(window) != nullptr) {
        AppendDescendants(window, result);
    }
    return result;
}

WindowHandle FakeDesktop::DesktopWindow() const { return kDesktopHandle; }

WindowHandle FakeDesktop::ForegroundWindow() const {
    std::lock_guard lock(mutex_);
    return foreground_;
}

bool FakeDesktop::BringToForeground(WindowHandle window) {
    std::lock_guard lock(mutex_);
    if (refuseForeground_ || Find(window) == nullptr) {
        return false;
    }
    foreground_ = window;
    // Raise the window and every ancestor in front of its siblings.
    for (WindowHandle current = window; current != kNoWindow;) {
        // This search finds an entry each time round: CloseWindow removes descendants along with
        // their parent, so no parent handle is left dangling.
        auto it = std::find_if(windows_.begin(), windows_.end(),
                               [current](const Entry& e) { return e.info.handle == current; });
        // With W a child of P, the list [C, P, W] becomes [W, C, P] and then [P, W, C]. The parent
        // is read before the entry is moved back into the list.
        Entry moved = std::move(*it);
        windows_.erase(it);
        current = moved.parent;
        windows_.insert(windows_.begin(), std::move(moved));
    }
    return true;
}

// The list runs front to back, so the first match is the one on top among this parent's children.
WindowHandle FakeDesktop::FrontMostChildAt(WindowHandle parent, Point screenPoint) const {
    for (const Entry& entry : windows_) {
        if (entry.parent == parent && Shown(entry) && entry.info.outer.Contains(screenPoint)) {
            return entry.info.handle;
        }
    }
    return kNoWindow;
}

WindowHandle FakeDesktop::WindowAtPoint(Point screenPoint) const {
    std::lock_guard lock(mutex_);
    WindowHandle found = kNoWindow;
    // Goes down one level per step and keeps the last hit, so the deepest window wins. The choice
    // at each level is final: a window behind the chosen one is not tried, even if it has children
    // at the point.
    for (WindowHandle next = FrontMostChildAt(kNoWindow, screenPoint); next != kNoWindow;
         next = FrontMostChildAt(next, screenPoint)) {
        found = next;
    }
    return found == kNoWindow ? kDesktopHandle : found;
}

// Walking the list in reverse puts siblings back to front, and a window comes before its children,
// so painting the layers in order lets the nearer ones overwrite the others.
void FakeDesktop::AppendLayersBackToFront(WindowHandle parent, std::vector<Layer>& out) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (it->parent != parent || !Shown(*it)) {
            continue;
        }
        // A window without a provider paints nothing itself, but its children are still visited.
        if (it->provider) {
            out.push_back(Layer{it->info.outer, it->provider});
        }
        AppendLayersBackToFront(it->info.handle, out);
    }
}

bool FakeDesktop::CaptureScreen(const Rect& rect, ScreenPixels& out) {
    // Failure leaves out untouched. The rectangle may run past the right and bottom edges, where
    // the result is black, but not past the left or top.
    if (rect.left < 0 || rect.top < 0 || rect.Width() <= 0 || rect.Height() <= 0) {
        return false;
    }
    Framebuffer composed(rect.Width(), rect.Height());
    std::vector<Layer> layers;
    Size screen;
    {
        // The lock covers only the copying of the background and the layers. Because the layers
        // own copies of the providers, these can run afterwards even if another thread closes
        // their windows.
        std::lock_guard lock(mutex_);
        if (captureFails_) {
            return false;
        }
        screen = Size{background_.Width(), background_.Height()};
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                composed.Set(x, y, background_.At(rect.left + x, rect.top + y));
            }
        }
        AppendLayersBackToFront(kNoWindow, layers);
    }
    const Point origin{rect.left, rect.top};
    for (const Layer& layer : layers) {
        WindowCanvas canvas(composed, origin, layer.outer);
        layer.provider(canvas);
    }
    // Windows reaching past the screen's edge are not seen there.
    composed.Fill(Rect{screen.width - rect.left, 0, rect.Width(), rect.Height()}, 0);
    // On a 1920 by 1080 screen, a capture from (1900, 1070) to (1940, 1090) is blackened from
    // column 20 and from row 10. When the rectangle lies within the screen, both fills start at or
    // beyond the image's edge and are clipped to nothing.
    composed.Fill(Rect{0, screen.height - rect.top, rect.Width(), rect.Height()}, 0);

    out.width = rect.Width();
    out.height = rect.Height();
    out.bytes.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    std::size_t offset = 0;
    // Rows go out bottom first, as in a bottom-up Windows bitmap. A colour holds red in its lowest
    // byte, so 0x112233 is written as 11 22 33 00.
    for (int y = out.height - 1; y >= 0; --y) {
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t colour = composed.At(x, y);
            out.bytes[offset++] = static_cast<std::uint8_t>(colour >> 16);  // blue
            out.bytes[offset++] = static_cast<std::uint8_t>(colour >> 8);   // green
            out.bytes[offset++] = static_cast<std::uint8_t>(colour);        // red
            out.bytes[offset++] = 0;
        }
    }
    return true;
}

WindowSystem FakeDesktop::System() const {
    std::lock_guard lock(mutex_);
    return system_;
}

DisplayDescription FakeDesktop::Describe() const {
    std::lock_guard lock(mutex_);
    return DisplayDescription{"in-memory desktop", displayDepth_, 96};
}

int FakeDesktop::DisplayDepth() const {
    std::lock_guard lock(mutex_);
    return displayDepth_;
}

Size FakeDesktop::PrimaryScreenSize() const {
    std::lock_guard lock(mutex_);
    return Size{background_.Width(), background_.Height()};
}

// One record may carry movement and button changes together. The caller holds the lock.
void FakeDesktop::ApplyMouse(const MouseInput& input) {
    if ((input.flags & MouseFlag::Move) != 0) {
        const int width = background_.Width();
        const int height = background_.Height();
        if ((input.flags & MouseFlag::Absolute) != 0) {
            cursor_ = Point{FromNormalised(input.dx, width), FromNormalised(input.dy, height)};
        } else {
            cursor_ = Point{cursor_.x + input.dx, cursor_.y + input.dy};
        }
        // Relative and absolute moves both end on the screen: from x 1910, a move of +50 on a
        // width of 1920 stops at 1919. The inner max keeps the upper bound at 0 for an empty
        // screen.
        cursor_ = Point{Clamp(cursor_.x, 0, std::max(width - 1, 0)), Clamp(cursor_.y, 0, std::max(height - 1, 0))};
    }
    struct ButtonFlags {
        std::uint32_t down;
        std::uint32_t up;
        int key;
    };
    constexpr ButtonFlags buttons[] = {
        {MouseFlag::LeftDown, MouseFlag::LeftUp, VirtualKey::LeftButton},
        {MouseFlag::RightDown, MouseFlag::RightUp, VirtualKey::RightButton},
        {MouseFlag::MiddleDown, MouseFlag::MiddleUp, VirtualKey::MiddleButton},
    };
    // Down is applied before up, so a record with both flags for one button leaves it released.
    for (const ButtonFlags& button : buttons) {
        if ((input.flags & button.down) != 0) {
            SetButton(keysDown_, button.key, true);
        }
        if ((input.flags & button.up) != 0) {
            SetButton(keysDown_, button.key, false);
        }
    }
}

// Call this after the input has been applied, since it stores the current cursor. The clock is
// read under the desktop's lock and so must not call back into the desktop.
void FakeDesktop::Log(std::variant<MouseInput, KeyInput> record) {
    log_.push_back(LoggedInput{clock_ != nullptr ? clock_->TickCount() : 0u, std::move(record), cursor_});
}

void FakeDesktop::SendMouseInput(const MouseInput& input) {
    LoggedInput logged;
    InputHook hook;
    {
        std::lock_guard lock(mutex_);
        ApplyMouse(input);
        Log(input);
        // The record and the hook are copied under the lock, because the hook itself or another
        // thread may clear the log or replace the hook during the call below.
        logged = log_.back();
        hook = inputHook_;
    }
    if (hook) {
        hook(logged);
    }
}

void FakeDesktop::SendKeyInput(const KeyInput& input) {
    LoggedInput logged;
    InputHook hook;
    {
        std::lock_guard lock(mutex_);
        // The key state changes before the hook runs, so a hook that calls IsKeyDown sees the new
        // state.
        SetButton(keysDown_, input.virtualKey, !input.keyUp);
        Log(input);
        logged = log_.back();
        hook = inputHook_;
    }
    if (hook) {
        hook(logged);
    }
}

bool FakeDesktop::IsKeyDown(int virtualKey) const {
    std::lock_guard lock(mutex_);
    return keysDown_.count(virtualKey) != 0;
}

bool FakeDesktop::ButtonsSwapped() const {
    std::lock_guard lock(mutex_);
    return buttonsSwapped_;
}

Point FakeDesktop::CursorPosition() const {
    std::lock_guard lock(mutex_);
    return cursor_;
}

WindowHandle FakeDesktop::AddWindow(const FakeWindowSetup& setup) {
    std::lock_guard lock(mutex_);
    if (setup.parent != kNoWindow && Find(setup.parent) == nullptr) {
        return kNoWindow;
    }
    WindowHandle handle = setup.handle;
    if (handle == kNoWindow) {
        // Handles chosen by the caller may lie in the counter's path. With 0x100 and 0x101 taken,
        // the next window gets 0x102.
        while (nextHandle_ == kDesktopHandle || Find(nextHandle_) != nullptr) {
            ++nextHandle_;
        }
        handle = nextHandle_++;
    } else if (handle == kDesktopHandle || Find(handle) != nullptr) {
        // A handle must name one window only, because Find stops at the first match.
        return kNoWindow;
    }
    Entry entry;
    entry.info = WindowInfo{handle, setup.visible, setup.minimised, setup.title, setup.className, setup.outer};
    entry.parent = setup.parent;
    // The front of the whole list is also in front of all siblings.
    windows_.insert(windows_.begin(), std::move(entry));
    return handle;
}

bool FakeDesktop::CloseWindow(WindowHandle window) {
    std::lock_guard lock(mutex_);
    if (Find(window) == nullptr) {
        return false;
    }
    // The list is completed before anything is erased, since the walk needs the entries in place.
    // Its first element matters only for its handle.
    std::vector<WindowInfo> doomed{WindowInfo{window, false, false, {}, {}, {}}};
    AppendDescendants(window, doomed);
    for (const WindowInfo& info : doomed) {
        std::erase_if(windows_, [&info](const Entry& e) { return e.info.handle == info.handle; });
        if (foreground_ == info.handle) {
            foreground_ = kNoWindow;
        }
    }
    return true;
}

bool FakeDesktop::RaiseWindow(WindowHandle window) {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(windows_.begin(), windows_.end(), [window](const Entry& e) { return e.info.handle == window; });
    if (it == windows_.end()) {
        return false;
    }
    // Raising C in [A, B, C] gives [C, A, B]; the others keep their order. Unlike
    // BringToForeground, this moves no ancestor and leaves the foreground window as it was.
    std::rotate(windows_.begin(), it, it + 1);
    return true;
}

bool FakeDesktop::LowerWindow(WindowHandle window) {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(windows_.begin(), windows_.end(), [window](const Entry& e) { return e.info.handle == window; });
    if (it == windows_.end()) {
        return false;
    }
    // Lowering A in [A, B, C] gives [B, C, A].
    std::rotate(it, it + 1, windows_.end());
    return true;
}

bool FakeDesktop::MoveWindow(WindowHandle window, const Rect& outer) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    entry->info.outer = outer;
    return true;
}

bool FakeDesktop::SetVisible(WindowHandle window, bool visible) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    // Children keep their own flags, yet leave captures and hit tests together with this window.
    // The foreground window does not change.
    entry->info.visible = visible;
    return true;
}

bool FakeDesktop::SetMinimised(WindowHandle window, bool minimised) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    entry->info.minimised = minimised;
    return true;
}

bool FakeDesktop::SetTitle(WindowHandle window, const std::string& title) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    entry->info.title = title;
    return true;
}

bool FakeDesktop::SetClassName(WindowHandle window, const std::string& className) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    entry->info.className = className;
    return true;
}

bool FakeDesktop::SetContentProvider(WindowHandle window, ContentProvider provider) {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(window);
    if (entry == nullptr) {
        return false;
    }
    // An empty provider stops the window from painting. A capture that has already gathered its
    // layers still uses the old one.
    entry->provider = std::move(provider);
    return true;
}

void FakeDesktop::RefuseForeground(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseForeground_ = refuse;
}

void FakeDesktop::SetPrimaryScreenSize(Size size) {
    std::lock_guard lock(mutex_);
    background_ = Framebuffer(size.width, size.height);
    // The cursor is pulled onto the new screen: x 1500 becomes 799 when the width shrinks to 800.
    cursor_ =
        Point{Clamp(cursor_.x, 0, std::max(size.width - 1, 0)), Clamp(cursor_.y, 0, std::max(size.height - 1, 0))};
}

void FakeDesktop::PaintBackground(Point screenPoint, std::uint32_t colour) {
    std::lock_guard lock(mutex_);
    background_.Set(screenPoint.x, screenPoint.y, colour);
}

void FakeDesktop::FillBackground(const Rect& screenRect, std::uint32_t colour) {
    std::lock_guard lock(mutex_);
    background_.Fill(screenRect, colour);
}

std::uint32_t FakeDesktop::ComposedPixel(Point screenPoint) {
    ScreenPixels pixel;
    // This runs the content providers like any capture. No lock is taken here because
    // CaptureScreen takes it. A failed capture reads as 0, just like a black pixel.
    if (!CaptureScreen(Rect{screenPoint.x, screenPoint.y, screenPoint.x + 1, screenPoint.y + 1}, pixel)) {
        return 0;
    }
    // Reverses the byte order CaptureScreen writes: blue, green, red.
    return static_cast<std::uint32_t>(pixel.bytes[0]) << 16 | static_cast<std::uint32_t>(pixel.bytes[1]) << 8 |
           static_cast<std::uint32_t>(pixel.bytes[2]);
}

void FakeDesktop::SetDisplayDepth(int bitsPerPixel) {
    std::lock_guard lock(mutex_);
    displayDepth_ = bitsPerPixel;
}

void FakeDesktop::SetWindowSystem(WindowSystem system) {
    std::lock_guard lock(mutex_);
    system_ = system;
}

void FakeDesktop::SetCaptureFails(bool fails) {
    std::lock_guard lock(mutex_);
    captureFails_ = fails;
}

// Changes the state directly, without a log record or a call to the hook.
void FakeDesktop::SetKeyDown(int virtualKey, bool down) {
    std::lock_guard lock(mutex_);
    SetButton(keysDown_, virtualKey, down);
}

void FakeDesktop::SetButtonsSwapped(bool swapped) {
    std::lock_guard lock(mutex_);
    buttonsSwapped_ = swapped;
}

void FakeDesktop::SetCursorPosition(Point screenPoint) {
    std::lock_guard lock(mutex_);
    cursor_ = screenPoint;
}

std::vector<LoggedInput> FakeDesktop::InputLog() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<MouseInput> FakeDesktop::MouseRecords() const {
    std::lock_guard lock(mutex_);
    std::vector<MouseInput> result;
    for (const LoggedInput& logged : log_) {
        if (const MouseInput* mouse = logged.Mouse()) {
            result.push_back(*mouse);
        }
    }
    return result;
}

// The cursor and the pressed keys stay as the logged input left them.
void FakeDesktop::ClearInputLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

void FakeDesktop::SetInputHook(InputHook hook) {
    std::lock_guard lock(mutex_);
    inputHook_ = std::move(hook);
}

}  // namespace quibblo::platform
