/*
 * Asks the desktop portal for one shared monitor and, with input, for the pointer and keyboard,
 * then receives frames through a PipeWire stream and passes events back to the portal. Open checks
 * the portal and starts a thread whose Run calls Negotiate; the requests there go strictly in
 * order, from creating the session through choosing sources and devices to starting it and opening
 * the stream. Other threads learn the outcome through access_, which mutex_ guards along with the
 * monitor, the session handle and the first-key flag. The input methods send nothing until access
 * is Granted.
 */
#include "platform/wayland/PortalSession.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/wayland/PipeWireStream.h"
#include "platform/wayland/PortalConnection.h"

namespace quibblo::platform::wayland {
namespace {

constexpr char kScreenCast[] = "org.freedesktop.portal.ScreenCast";
constexpr char kRemoteDesktop[] = "org.freedesktop.portal.RemoteDesktop";

// ScreenCast values: the monitor as the source; the pointer left out of
// the picture, which must show only what the programs draw.
constexpr std::uint32_t kMonitorSource = 1;
constexpr std::uint32_t kCursorHidden = 1;
constexpr std::uint32_t kCursorMetadata = 4;
constexpr std::uint32_t kPersistUntilRevoked = 2;
// The first ScreenCast version that remembers a choice.
constexpr std::uint32_t kPersistingVersion = 4;
// RemoteDesktop device types.
constexpr std::uint32_t kKeyboard = 1;
constexpr std::uint32_t kPointer = 2;
// Response codes.
constexpr std::uint32_t kCancelledByUser = 1;
// The X keysym of the left Shift key.
constexpr int kShiftKeysym = 0xffe1;

// Ends the builder, which must be initialised again before another use. The result is a floating
// reference that the "@a{sv}" in the surrounding g_variant_new takes over, so nobody unrefs it.
GVariant* Options(GVariantBuilder& builder) { return g_variant_builder_end(&builder); }

// The builder takes over the floating value, so callers can pass a fresh g_variant_new_* result
// and forget it.
void Add(GVariantBuilder& builder, const char* key, GVariant* value) {
    g_variant_builder_add(&builder, "{sv}", key, value);
}

// The cursor mode that keeps the pointer out of the frames: hidden, or as
// metadata beside them; nothing when the portal can only draw it in.
std::optional<std::uint32_t> PointerFreeCursorMode(std::optional<std::uint32_t> available) {
    // Portals older than cursor modes always left the pointer out.
    if (!available) {
        return std::nullopt;
    }
    // The modes are bits, and hidden wins over metadata: 3 (hidden and drawn in) gives 1, 6 (drawn
    // in and metadata) gives 4. A plain 2 gives nothing, and Negotiate then leaves cursor_mode out
    // of its request.
    if ((*available & kCursorHidden) != 0) {
        return kCursorHidden;
    }
    if ((*available & kCursorMetadata) != 0) {
        return kCursorMetadata;
    }
    return std::nullopt;
}

// The first stream of a Start answer: its node and logical size.
std::optional<SharedMonitor> FirstStream(GVariant* results) {
    // Null when the key is missing or has another type; otherwise a new reference, released at the
    // end.
    GVariant* streams = g_variant_lookup_value(results, "streams", G_VARIANT_TYPE("a(ua{sv})"));
    if (streams == nullptr) {
        return std::nullopt;
    }
    std::optional<SharedMonitor> monitor;
    if (g_variant_n_children(streams) > 0) {
        GVariant* properties = nullptr;
        SharedMonitor first;
        // The "@a{sv}" hands out a reference of its own, hence the separate unref of properties
        // below.
        g_variant_get_child(streams, 0, "(u@a{sv})", &first.node, &properties);
        gint32 width = 0;
        gint32 height = 0;
        // The size is optional: without it logicalSize keeps its default, and the caller has to
        // cope with a monitor whose size is unknown.
        if (g_variant_lookup(properties, "size", "(ii)", &width, &height)) {
            first.logicalSize = {width, height};
        }
        g_variant_unref(properties);
        monitor = first;
    }
    g_variant_unref(streams);
    return monitor;
}

}  // namespace

PortalSession::PortalSession(PortalSessionOptions options) : options_(std::move(options)) {}

std::unique_ptr<PortalSession> PortalSession::Open(const PortalSessionOptions& options, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<PortalSession> session(new PortalSession(options));
    std::string problem;
    session->connection_ = PortalConnection::Connect(problem);
    if (!session->connection_) {
        error = "Cannot reach the desktop portal (" + problem + ").";
        return nullptr;
    }
    // These checks run on the caller's thread, before the user is asked anything, so a desktop
    // that lacks a portal is reported through error at once.
    const auto screenCast = session->connection_->Version(kScreenCast);
    if (!screenCast) {
        error =
            "The desktop portal (xdg-desktop-portal) does not answer or cannot share the screen; "
            "Quibblo needs it to see the screen on Wayland.";
        return nullptr;
    }
    if (options.input && !session->connection_->Version(kRemoteDesktop)) {
        error =
            "The desktop portal cannot share the pointer and keyboard (no RemoteDesktop portal for this desktop); "
            "Quibblo needs it to play on Wayland.";
        return nullptr;
    }
    // The thread holds a plain pointer to the session; this works because the destructor joins the
    // thread before any member goes away.
    session->thread_ = std::thread([raw = session.get()] { raw->Run(); });
    return session;
}

PortalSession::~PortalSession() {
    connection_->Cancel();
    // Not joinable when Open gave up at a version check, before it started the thread.
    if (thread_.joinable()) {
        thread_.join();
    }
    // Negotiate sets stream_ on the session's thread, so it may be touched here only after the
    // join.
    stream_.reset();
    {
        std::lock_guard lock(mutex_);
        // The handle is empty when the portal never created a session; otherwise it is closed even
        // if a later step of Negotiate failed. The connection is still needed for this and
        // therefore goes last.
        if (!sessionHandle_.empty()) {
            connection_->CloseSession(sessionHandle_);
        }
    }
    connection_.reset();
}

void PortalSession::Run() {
    // GIO delivers signals and asynchronous results to the context that was the thread's default
    // when they were asked for, so this must come before the first request. The pop below has to
    // match it on the same thread.
    g_main_context_push_thread_default(connection_->Context());
    if (Negotiate()) {
        // Once access is granted the loop goes on serving the context, so that the portal's
        // closing of the session is still noticed. After a failed negotiation the thread simply
        // ends.
        while (!connection_->Cancelled()) {
            connection_->Iterate();
        }
    }
    g_main_context_pop_thread_default(connection_->Context());
}

void PortalSession::Finish(DesktopAccess access) {
    std::lock_guard lock(mutex_);
    // Refused and Ended are final: whichever comes first stays, so a failing Start cannot
    // overwrite what the session's closing already recorded.
    if (access_ == DesktopAccess::Pending || access_ == DesktopAccess::Granted) {
        access_ = access;
    }
}

bool PortalSession::Negotiate() {
    PortalConnection& portal = *connection_;
    const char* sessionInterface = options_.input ? kRemoteDesktop : kScreenCast;
    std::string error;
    // A request the portal answered with an error (code 2) is reported; the
    // user's Cancel (code 1) is not.
    const auto failed = [&](const std::optional<PortalResponse>& response, const char* step) {
        // Code 0 is success. Code 1 counts as failed but leaves error empty, so fail prints
        // nothing; code 2 fills in the step's message. With no response at all, error keeps what
        // the request itself left there.
        if (response && response->code != 0 && response->code != kCancelledByUser) {
            error = std::string("the portal could not ") + step;
        }
        return !response || response->code != 0;
    };
    const auto fail = [&](DesktopAccess access) {
        // A negotiation cut short by the session's own cancellation is no problem worth printing.
        if (!portal.Cancelled() && !error.empty()) {
            std::fprintf(stderr, "quibblo: desktop portal: %s\n", error.c_str());
        }
        Finish(access);
        return false;
    };

    // The same token goes into the options and to Request, since the portal builds the request's
    // object path from it. Each request takes a fresh one.
    std::string token = portal.NewToken();
    GVariantBuilder create;
    g_variant_builder_init(&create, G_VARIANT_TYPE_VARDICT);
    Add(create, "handle_token", g_variant_new_string(token.c_str()));
    Add(create, "session_handle_token", g_variant_new_string(portal.NewToken().c_str()));
    auto created =
        portal.Request(sessionInterface, "CreateSession", g_variant_new("(@a{sv})", Options(create)), token, error);
    const char* handle = nullptr;
    if (failed(created, "make a session") ||
        !g_variant_lookup(created->results.get(), "session_handle", "&s", &handle)) {
        return fail(DesktopAccess::Refused);
    }
    // Copied because handle points into the results of created.
    const std::string session = handle;
    {
        // Stored as soon as it is known, so the destructor can close the session whatever happens
        // in the later steps.
        std::lock_guard lock(mutex_);
        sessionHandle_ = session;
    }
    // Closed before the user agreed: the user said no (the portal closes
    // the session when its dialog is cancelled, before it answers Start).
    portal.WatchSessionClosed(session, [this] {
        const bool agreed = Access() == DesktopAccess::Granted;
        Finish(agreed ? DesktopAccess::Ended : DesktopAccess::Refused);
    });

    token = portal.NewToken();
    GVariantBuilder sources;
    g_variant_builder_init(&sources, G_VARIANT_TYPE_VARDICT);
    Add(sources, "handle_token", g_variant_new_string(token.c_str()));
    Add(sources, "types", g_variant_new_uint32(kMonitorSource));
    // One monitor at most, which is why FirstStream looks at the first stream only.
    Add(sources, "multiple", g_variant_new_boolean(FALSE));
    if (const auto mode = PointerFreeCursorMode(portal.UintProperty(kScreenCast, "AvailableCursorModes"))) {
        Add(sources, "cursor_mode", g_variant_new_uint32(*mode));
    }
    // An unknown version counts as 0 and so as one that cannot remember. Versions 1 to 3 get
    // neither of the two options below.
    const bool persists = !options_.input && portal.Version(kScreenCast).value_or(0) >= kPersistingVersion;
    if (persists) {
        Add(sources, "persist_mode", g_variant_new_uint32(kPersistUntilRevoked));
        if (!options_.restoreToken.empty()) {
            Add(sources, "restore_token", g_variant_new_string(options_.restoreToken.c_str()));
        }
    }
    // Sources are chosen through ScreenCast even when RemoteDesktop made the session; both
    // interfaces take the same session handle.
    auto selected = portal.Request(kScreenCast, "SelectSources",
                                   g_variant_new("(o@a{sv})", session.c_str(), Options(sources)), token, error);
    if (failed(selected, "select the monitor")) {
        return fail(DesktopAccess::Refused);
    }

    // Devices have to be selected before Start, which shows the user everything the session asks
    // for.
    if (options_.input) {
        token = portal.NewToken();
        GVariantBuilder devices;
        g_variant_builder_init(&devices, G_VARIANT_TYPE_VARDICT);
        Add(devices, "handle_token", g_variant_new_string(token.c_str()));
        Add(devices, "types", g_variant_new_uint32(kKeyboard | kPointer));
        auto chosen = portal.Request(kRemoteDesktop, "SelectDevices",
                                     g_variant_new("(o@a{sv})", session.c_str(), Options(devices)), token, error);
        if (failed(chosen, "select the pointer and keyboard")) {
            return fail(DesktopAccess::Refused);
        }
    }

    token = portal.NewToken();
    GVariantBuilder start;
    g_variant_builder_init(&start, G_VARIANT_TYPE_VARDICT);
    Add(start, "handle_token", g_variant_new_string(token.c_str()));
    auto started = portal.Request(sessionInterface, "Start",
                                  g_variant_new("(os@a{sv})", session.c_str(), "", Options(start)), token, error);
    if (failed(started, "start the session")) {
        return fail(DesktopAccess::Refused);
    }
    std::uint32_t grantedDevices = 0;
    // The granted devices are bits: 3 (keyboard and pointer) goes on, 1 (keyboard alone) is
    // refused, and so is an answer without the key.
    if (options_.input && (!g_variant_lookup(started->results.get(), "devices", "u", &grantedDevices) ||
                           (grantedDevices & kPointer) == 0)) {
        // The user shared the screen but not the pointer: play cannot go on.
        return fail(DesktopAccess::Refused);
    }
    const char* restoreToken = nullptr;
    if (persists && options_.keepRestoreToken &&
        g_variant_lookup(started->results.get(), "restore_token", "&s", &restoreToken)) {
        // Called without holding mutex_, and before the stream is opened, so the user's choice is
        // kept even if PipeWire then fails.
        options_.keepRestoreToken(restoreToken);
    }
    const std::optional<SharedMonitor> monitor = FirstStream(started->results.get());
    if (!monitor) {
        error = "the portal shared no monitor";
        return fail(DesktopAccess::Refused);
    }

    const int remote = portal.CallForDescriptor(
        kScreenCast, "OpenPipeWireRemote",
        g_variant_new("(o@a{sv})", session.c_str(), g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)), error);
    if (remote < 0) {
        // From here on a failure is Ended, not Refused, because the user has already agreed.
        return fail(DesktopAccess::Ended);
    }
    // Set without the lock: Access looks at stream_ only once access_ is Granted, and that is set
    // under mutex_ further down. Granting before this line would let other threads read a pointer
    // still being written.
    stream_ = PipeWireStream::Open(remote, monitor->node, frames_, error);
    if (!stream_) {
        return fail(DesktopAccess::Ended);
    }
    std::lock_guard lock(mutex_);
    monitor_ = monitor;
    // The session may have been closed while the stream was being opened; that final state must
    // not turn into Granted. The monitor is set first under the same lock, so whoever sees Granted
    // also finds a monitor.
    if (access_ == DesktopAccess::Pending) {
        access_ = DesktopAccess::Granted;
    }
    return true;
}

DesktopAccess PortalSession::Access() const {
    std::lock_guard lock(mutex_);
    // A dead stream ends the access even when the portal has not closed the session.
    if (access_ == DesktopAccess::Granted && stream_ && !stream_->Alive()) {
        return DesktopAccess::Ended;
    }
    return access_;
}

std::optional<SharedMonitor> PortalSession::Monitor() const {
    std::lock_guard lock(mutex_);
    return monitor_;
}

// Access locks mutex_, which is not recursive, so the input methods must call this before they
// take the lock themselves.
bool PortalSession::MaySend() const { return options_.input && Access() == DesktopAccess::Granted; }

void PortalSession::MovePointer(double x, double y) {
    if (!MaySend()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The position is relative to the stream named by the node. monitor_ is never cleared once
    // set, so it is still there if access ends right after the check.
    connection_->Send(kRemoteDesktop, "NotifyPointerMotionAbsolute",
                      g_variant_new("(o@a{sv}udd)", sessionHandle_.c_str(),
                                    g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), monitor_->node, x, y));
}

void PortalSession::PressButton(int button, bool down) {
    if (!MaySend()) {
        return;
    }
    std::lock_guard lock(mutex_);
    connection_->Send(kRemoteDesktop, "NotifyPointerButton",
                      g_variant_new("(o@a{sv}iu)", sessionHandle_.c_str(),
                                    g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), button, down ? 1U : 0U));
}

void PortalSession::PressKey(int keysym, bool down) {
    if (!MaySend()) {
        return;
    }
    std::lock_guard lock(mutex_);
    const auto send = [this](int symbol, bool pressed) {
        connection_->Send(
            kRemoteDesktop, "NotifyKeyboardKeysym",
            g_variant_new("(o@a{sv}iu)", sessionHandle_.c_str(),
                          g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), symbol, pressed ? 1U : 0U));
    };
    // The compositor may drop a session's first key event: a Shift press
    // and release goes first, which changes nothing.
    if (!firstKeySent_) {
        // The lock held since above keeps this flag and the three events together, so no other
        // thread's event gets between them.
        firstKeySent_ = true;
        send(kShiftKeysym, true);
        send(kShiftKeysym, false);
    }
    send(keysym, down);
}

}  // namespace quibblo::platform::wayland
