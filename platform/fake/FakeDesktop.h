#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/fake/Framebuffer.h"

namespace quibblo::platform {

// A window as a test creates it.
struct FakeWindowSetup {
    WindowHandle handle = kNoWindow;  // kNoWindow: the desktop assigns one
    bool visible = true;
    bool minimised = false;
    std::string title;
    std::string className;
    Rect outer;
    WindowHandle parent = kNoWindow;  // kNoWindow: a top-level window
};

// Draws a window's pixels whenever the screen under it is captured.
using ContentProvider = std::function<void(WindowCanvas& canvas)>;

// One input record as the desktop received it.
struct LoggedInput {
    std::uint32_t time = 0;  // the clock's tick when it was sent
    std::variant<MouseInput, KeyInput> record;
    Point cursor;  // the cursor position after the record was applied

    const MouseInput* Mouse() const { return std::get_if<MouseInput>(&record); }
    const KeyInput* Key() const { return std::get_if<KeyInput>(&record); }
};

// Sees every input record after the desktop applied it, e.g. to pass it on
// to a simulated game.
using InputHook = std::function<void(const LoggedInput& input)>;

// An in-memory desktop for tests. The test scripts the windows, the screen
// pixels and the state of keys and buttons; input records are applied to the
// cursor and button state, logged with the time they were sent, and passed to
// the input hook. Content providers and the input hook run without the
// desktop's lock held, so they may call back into the desktop. Thread-safe.
class FakeDesktop final : public Desktop {
public:
    // Input is stamped with time 0.
    FakeDesktop();
    // Input is stamped with the clock's tick count; the clock must outlive
    // the desktop.
    explicit FakeDesktop(const Clock& clock);

    // The desktop.
    WindowSystem System() const override;
    DisplayDescription Describe() const override;
    std::vector<WindowInfo> TopLevelWindows() const override;
    std::optional<WindowInfo> Window(WindowHandle window) const override;
    bool IsWindow(WindowHandle window) const override;
    WindowHandle Parent(WindowHandle window) const override;
    std::vector<WindowInfo> Descendants(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override;
    WindowHandle ForegroundWindow() const override;
    bool BringToForeground(WindowHandle window) override;
    WindowHandle WindowAtPoint(Point screenPoint) const override;
    bool CaptureScreen(const Rect& rect, ScreenPixels& out) override;
    int DisplayDepth() const override;
    Size PrimaryScreenSize() const override;
    void SendMouseInput(const MouseInput& input) override;
    void SendKeyInput(const KeyInput& input) override;
    bool IsKeyDown(int virtualKey) const override;
    bool ButtonsSwapped() const override;
    Point CursorPosition() const override;

    // Windows. A new window goes in front of its siblings. The calls return
    // false (or kNoWindow) for an unknown window or an unusable parent.
    WindowHandle AddWindow(const FakeWindowSetup& setup);
    // Removes the window and all its descendants.
    bool CloseWindow(WindowHandle window);
    bool RaiseWindow(WindowHandle window);  // in front of its siblings
    bool LowerWindow(WindowHandle window);  // behind its siblings
    bool MoveWindow(WindowHandle window, const Rect& outer);
    bool SetVisible(WindowHandle window, bool visible);
    bool SetMinimised(WindowHandle window, bool minimised);
    bool SetTitle(WindowHandle window, const std::string& title);
    bool SetClassName(WindowHandle window, const std::string& className);
    bool SetContentProvider(WindowHandle window, ContentProvider provider);
    // BringToForeground fails while refused, as a real desktop may refuse.
    void RefuseForeground(bool refuse);

    // Screen. The background lies behind every window; resizing the screen
    // clears it to black.
    void SetPrimaryScreenSize(Size size);
    void PaintBackground(Point screenPoint, std::uint32_t colour);
    void FillBackground(const Rect& screenRect, std::uint32_t colour);
    // The pixel a capture would read, windows included; black off the screen.
    std::uint32_t ComposedPixel(Point screenPoint);
    void SetDisplayDepth(int bitsPerPixel);
    // The window system the desktop stands for: Windows unless set.
    void SetWindowSystem(WindowSystem system);
    // While set, every capture fails.
    void SetCaptureFails(bool fails);

    // Keys, buttons and cursor.
    void SetKeyDown(int virtualKey, bool down);
    void SetButtonsSwapped(bool swapped);
    void SetCursorPosition(Point screenPoint);

    // Input log.
    std::vector<LoggedInput> InputLog() const;
    std::vector<MouseInput> MouseRecords() const;
    void ClearInputLog();
    void SetInputHook(InputHook hook);

private:
    struct Entry {
        WindowInfo info;
        WindowHandle parent = kNoWindow;
        ContentProvider provider;
    };
    struct Layer {
        Rect outer;
        ContentProvider provider;
    };

    Entry* Find(WindowHandle window);
    const Entry* Find(WindowHandle window) const;
    bool Shown(const Entry& entry) const;
    void AppendDescendants(WindowHandle window, std::vector<WindowInfo>& out) const;
    void AppendLayersBackToFront(WindowHandle parent, std::vector<Layer>& out) const;
    WindowHandle FrontMostChildAt(WindowHandle parent, Point screenPoint) const;
    void ApplyMouse(const MouseInput& input);
    void Log(std::variant<MouseInput, KeyInput> record);

    mutable std::mutex mutex_;
    const Clock* clock_ = nullptr;
    std::vector<Entry> windows_;  // front-most first; siblings keep their relative order
    WindowHandle nextHandle_ = 0x100;
    WindowHandle foreground_ = kNoWindow;
    bool refuseForeground_ = false;
    Framebuffer background_;
    int displayDepth_ = 32;
    WindowSystem system_ = WindowSystem::Windows;
    bool captureFails_ = false;
    std::set<int> keysDown_;
    bool buttonsSwapped_ = false;
    Point cursor_;
    std::vector<LoggedInput> log_;
    InputHook inputHook_;
};

}  // namespace quibblo::platform
