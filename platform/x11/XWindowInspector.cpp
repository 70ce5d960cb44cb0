/*
 * Turns the raw window tree and window properties into client windows, records and hit tests by
 * asking the X server afresh on each call. A window counts as top-level when it lies directly
 * below the root or carries the wmState property; TopLevelOf climbs to such a window and
 * FindClientInside descends to one with the property. Whether a window manager runs decides
 * between reading its published properties and working from the tree itself. Windows can vanish
 * between two requests, so failed reads end in None, an empty list or no record, and walks through
 * the tree are limited in depth.
 */
#include "platform/x11/XWindowInspector.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/x11/XProperties.h"

namespace quibblo::platform::x11 {
namespace {

// Bounds against window trees built to exhaust the reader.
constexpr int kMaxTreeDepth = 64;
// Applies to the whole result of one DescendantsOf call, since the recursion shares a single
// output vector.
constexpr std::size_t kMaxDescendants = 10000;
// Frame extents are 16-bit screen distances; anything larger is garbage.
constexpr long kMaxFrameExtent = 0x7FFF;

// Owns one XQueryTree reply and frees the child array when it goes out of scope; copying is
// forbidden because two owners would free it twice. After a failed query ok is false.
struct ChildList {
    Window* children = nullptr;
    unsigned int count = 0;
    Window parent = None;
    bool ok = false;

    ChildList(Display* display, Window window) {
        Window root = None;
        ok = XQueryTree(display, window, &root, &parent, &children, &count) != 0;
    }
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() {
        if (children != nullptr) {
            XFree(children);
        }
    }
};

}  // namespace

bool XWindowInspector::WindowManagerRunning() const {
    const auto check = ReadLongList(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
    if (check.empty() || check[0] == None) {
        return false;
    }
    // A window manager that exited may leave the property behind; the check
    // window names itself only while it exists.
    const auto self = ReadLongList(display_, check[0], atoms_.netSupportingWmCheck, XA_WINDOW);
    // If check[0] is a stale id, this second read comes back empty and the answer is false.
    return !self.empty() && self[0] == check[0];
}

std::vector<Window> XWindowInspector::ClientsFrontToBack() const {
    std::vector<Window> candidates;
    const bool managed = WindowManagerRunning();
    if (managed) {
        const auto stacking = ReadLongList(display_, root_, atoms_.netClientListStacking, XA_WINDOW);
        // The property lists the bottom-most client first.
        candidates.assign(stacking.rbegin(), stacking.rend());
    }
    // Also reached under a window manager that publishes no stacking list. Children of the root
    // may then be frames, so the client is looked for inside each, and a child without one is
    // dropped. Without a manager the child itself is the client.
    if (candidates.empty()) {
        for (const Window child : ChildrenFrontToBack(root_)) {
            const Window client = managed ? FindClientInside(child, kMaxTreeDepth) : child;
            if (client != None) {
                candidates.push_back(client);
            }
        }
    }

    std::vector<Window> clients;
    for (const Window window : candidates) {
        XWindowAttributes attributes{};
        if (window == None || XGetWindowAttributes(display_, window, &attributes) == 0) {
            continue;  // listed, but gone by now
        }
        // Override-redirect windows, such as menus and tooltips, bypass the window manager, and
        // InputOnly windows show nothing.
        if (attributes.override_redirect || attributes.c_class == InputOnly || IsDesktopOrDock(window)) {
            continue;
        }
        clients.push_back(window);
    }
    return clients;
}

std::optional<WindowInfo> XWindowInspector::Describe(Window window, bool* isTopLevel) const {
    if (window == None) {
        return std::nullopt;
    }
    // Compared again at the end: a property read that failed can look like a missing property, so
    // a changed count is what reveals that the record is only half filled.
    const int errorsBefore = trap_.ErrorCount();
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    WindowInfo info;
    info.handle = window;
    const bool viewable = attributes.map_state == IsViewable;
    if (isTopLevel != nullptr) {
        *isTopLevel = true;
    }
    // The root gets no title or class name, and its rectangle starts at 0,0 by definition of
    // screen coordinates.
    if (window == root_) {
        info.visible = true;
        info.outer = Rect{0, 0, attributes.width, attributes.height};
        return info;
    }
    const bool topLevel = IsTopLevel(window);
    if (isTopLevel != nullptr) {
        *isTopLevel = topLevel;
    }
    // A minimised window counts as visible (it is shown as an icon), as
    // programs expect from other desktops; hidden means withdrawn or unmapped.
    info.minimised = topLevel && IsIconic(window);
    // IsViewable also requires the ancestors to be mapped, so a mapped child of an unmapped parent
    // is reported as not visible.
    info.visible = viewable || info.minimised;
    auto title = ReadText(display_, window, atoms_.netWmName, atoms_);
    // The older property is read only when the first is missing; a title that is present but empty
    // stands.
    if (!title) {
        title = ReadText(display_, window, XA_WM_NAME, atoms_);
    }
    info.title = title.value_or(std::string());
    info.className = ReadClassName(display_, window);
    const auto outer = OuterRect(window, attributes, topLevel);
    if (!outer || trap_.ErrorCount() != errorsBefore) {
        return std::nullopt;  // the window vanished while it was read
    }
    info.outer = *outer;
    return info;
}

bool XWindowInspector::Exists(Window window) const {
    XWindowAttributes attributes{};
    return window != None && XGetWindowAttributes(display_, window, &attributes) != 0;
}

Window XWindowInspector::ParentOf(Window window) const {
    if (window == None || window == root_ || IsTopLevel(window)) {
        return None;
    }
    const Window parent = ParentInTree(window);
    // A child of the root was already answered above, so this test matters only when the window
    // was moved there between the two queries.
    return parent == root_ ? None : parent;
}

std::vector<WindowInfo> XWindowInspector::DescendantsOf(Window window) const {
    std::vector<WindowInfo> out;
    if (window != None) {
        AppendDescendants(window, kMaxTreeDepth, out);
    }
    return out;
}

// Prefers the window manager's active window and returns it as published, even when it is None.
// Without a manager, or without that property, the window holding the input focus decides; the
// focus often sits on an inner window, so TopLevelOf climbs from there.
Window XWindowInspector::Foreground() const {
    if (WindowManagerRunning()) {
        const auto active = ReadLongList(display_, root_, atoms_.netActiveWindow, XA_WINDOW);
        if (!active.empty()) {
            return active[0];
        }
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    if (focus == None || focus == PointerRoot || focus == root_) {
        return None;
    }
    return TopLevelOf(focus);
}

bool XWindowInspector::Activate(Window window) const {
    const Window client = window == None ? None : TopLevelOf(window);
    if (client == None) {
        return false;
    }
    // Forgets errors from the lookups above, so that the final check speaks for the requests made
    // from here on.
    trap_.Clear();
    if (WindowManagerRunning()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = client;
        event.xclient.message_type = atoms_.netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // source: a pager, which window managers obey
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = static_cast<long>(Foreground());
        // Sent to the root with the substructure masks because that is where a window manager
        // listens for such requests.
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(display_, client);
        // The server rejects focus on a window that is not viewable, which makes the final check
        // return false.
        XSetInputFocus(display_, client, RevertToParent, CurrentTime);
    }
    // None of these requests has a reply, so errors are known only after a sync. Under a window
    // manager, true means that the message was delivered without error, not that the window is
    // active already.
    return !trap_.SyncAndCheck();
}

Window XWindowInspector::AtPoint(Point point) const {
    const bool managed = WindowManagerRunning();
    for (const Window child : ChildrenFrontToBack(root_)) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, child, &attributes) == 0 || attributes.map_state != IsViewable ||
            attributes.c_class == InputOnly) {
            continue;
        }
        // The position is that of the border's outer corner while the width leaves the border out,
        // so the border counts twice: x 100, width 200 and border 2 span 100 to 304.
        const int border = attributes.border_width;
        const Rect area{attributes.x, attributes.y, attributes.x + attributes.width + 2 * border,
                        attributes.y + attributes.height + 2 * border};
        if (!area.Contains(point)) {
            continue;
        }
        Window current = child;
        // Starting from the client makes a point on the frame's title bar answer with the client
        // instead of a part of the frame. Override-redirect windows are taken as they are.
        if (managed && !attributes.override_redirect) {
            const Window client = FindClientInside(child, kMaxTreeDepth);
            current = client != None ? client : child;
        }
        for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
            int x = 0;
            int y = 0;
            Window inner = None;
            // Each call names the child of current that contains the point, so the loop goes one
            // level deeper until no child does. The translated x and y are not needed.
            if (!XTranslateCoordinates(display_, root_, current, point.x, point.y, &x, &y, &inner) || inner == None) {
                break;
            }
            current = inner;
        }
        // The first window hit settles the answer; those stacked beneath it are not examined.
        return current;
    }
    return None;
}

// In a tree of root, frame and client, the frame passes the first test and the client the second.
// Climbing from an inner window therefore meets the client before the frame.
bool XWindowInspector::IsTopLevel(Window window) const { return ParentInTree(window) == root_ || HasWmState(window); }

bool XWindowInspector::HasWmState(Window window) const {
    return !ReadLongList(display_, window, atoms_.wmState, atoms_.wmState).empty();
}

// Either sign is enough: the iconic state as the first item of wmState, or the hidden atom
// anywhere in the netWmState list.
bool XWindowInspector::IsIconic(Window window) const {
    const auto state = ReadLongList(display_, window, atoms_.wmState, atoms_.wmState);
    if (!state.empty() && state[0] == IconicState) {
        return true;
    }
    const auto netState = ReadLongList(display_, window, atoms_.netWmState, XA_ATOM);
    return std::find(netState.begin(), netState.end(), atoms_.netWmStateHidden) != netState.end();
}

// A window may list several types, and one match is enough. A window without the property is
// neither desktop nor dock.
bool XWindowInspector::IsDesktopOrDock(Window window) const {
    const auto types = ReadLongList(display_, window, atoms_.netWmWindowType, XA_ATOM);
    return std::any_of(types.begin(), types.end(), [this](unsigned long type) {
        return type == atoms_.netWmWindowTypeDesktop || type == atoms_.netWmWindowTypeDock;
    });
}

// None stands both for the root, which has no parent, and for a failed query, so callers that
// climb must stop at it.
Window XWindowInspector::ParentInTree(Window window) const {
    const ChildList tree(display_, window);
    return tree.ok ? tree.parent : None;
}

std::vector<Window> XWindowInspector::ChildrenFrontToBack(Window window) const {
    const ChildList tree(display_, window);
    if (!tree.ok || tree.children == nullptr) {
        return {};
    }
    // XQueryTree lists the bottom-most child first.
    std::vector<Window> children(tree.children, tree.children + tree.count);
    std::reverse(children.begin(), children.end());
    return children;
}

// Tests the window itself before its children, so an unframed client is found at once. At
// depthLeft 0 the window is still tested, but its children are not.
Window XWindowInspector::FindClientInside(Window window, int depthLeft) const {
    if (HasWmState(window)) {
        return window;
    }
    if (depthLeft <= 0) {
        return None;
    }
    for (const Window child : ChildrenFrontToBack(window)) {
        const Window client = FindClientInside(child, depthLeft - 1);
        if (client != None) {
            return client;
        }
    }
    return None;
}

// Returns the window itself when it is already top-level. The root, a window that vanished and a
// chain deeper than the limit all give None.
Window XWindowInspector::TopLevelOf(Window window) const {
    Window current = window;
    for (int depth = 0; depth < kMaxTreeDepth && current != None && current != root_; ++depth) {
        if (IsTopLevel(current)) {
            return current;
        }
        current = ParentInTree(current);
    }
    return None;
}

std::optional<Rect> XWindowInspector::OuterRect(Window window, const XWindowAttributes& attributes,
                                                bool topLevel) const {
    int x = 0;
    int y = 0;
    Window child = None;
    // Translates the corner inside the border, which is why the border is subtracted below: corner
    // 110,130 with size 300 x 200 and border 1 gives 109,129 to 411,331.
    if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    const int border = attributes.border_width;
    Rect outer{x - border, y - border, x + attributes.width + border, y + attributes.height + border};
    if (!topLevel) {
        return outer;
    }
    // The four values come in the order left, right, top, bottom. Extents 4, 4, 24, 4 turn 109,129
    // to 411,331 into 105,105 to 415,335.
    const auto extents = ReadLongList(display_, window, atoms_.netFrameExtents, XA_CARDINAL);
    if (extents.size() >= 4) {
        const auto extent = [&](std::size_t i) {
            // Limited while still unsigned, so that a value such as 4294967295 becomes 32767
            // rather than a negative int.
            return static_cast<int>(std::min<unsigned long>(extents[i], kMaxFrameExtent));
        };
        outer.left -= extent(0);
        outer.right += extent(1);
        outer.top -= extent(2);
        outer.bottom += extent(3);
        return outer;
    }
    // No extents published: the frame is the ancestor just below the root.
    Window frame = window;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        const Window parent = ParentInTree(frame);
        if (parent == None || parent == root_) {
            break;
        }
        frame = parent;
    }
    XWindowAttributes frameAttributes{};
    // No ancestor below the root means that the window has no frame, so its own rectangle is the
    // outer one.
    if (frame == window || XGetWindowAttributes(display_, frame, &frameAttributes) == 0) {
        return outer;
    }
    const int frameBorder = frameAttributes.border_width;
    // The frame's position is relative to its parent, the root, so it is already in screen
    // coordinates and needs no translation.
    return Rect{frameAttributes.x, frameAttributes.y, frameAttributes.x + frameAttributes.width + 2 * frameBorder,
                frameAttributes.y + frameAttributes.height + 2 * frameBorder};
}

void XWindowInspector::AppendDescendants(Window window, int depthLeft, std::vector<WindowInfo>& out) const {
    if (depthLeft <= 0) {
        return;
    }
    for (const Window child : ChildrenFrontToBack(window)) {
        // Checked before each child, so once the list is full the callers further up stop at their
        // next child too.
        if (out.size() >= kMaxDescendants) {
            return;
        }
        // A child that vanished is skipped together with everything below it. A described child
        // goes in before its own descendants, which gives the depth-first order.
        if (auto info = Describe(child)) {
            out.push_back(std::move(*info));
            AppendDescendants(child, depthLeft - 1, out);
        }
    }
}

}  // namespace quibblo::platform::x11
