/*
 * Plays a person at a mutter desktop: input goes out as D-Bus calls and the picture comes back
 * over PipeWire. Start builds the chain in a fixed order: a remote-desktop session, a screen cast
 * tied to it by its id, a recording of the monitor, then the start signal that names the PipeWire
 * node to open. The session and stream paths it keeps are what the later input calls are addressed
 * with. The stream fills the shared frame store, from which Look takes the newest picture.
 */
#include "wayland/SessionUser.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "sim/Image.h"
#include "tools/quibblo-art/PngFile.h"

namespace quibblo::testing {
namespace {

using Clock = std::chrono::steady_clock;
// Each of these serves both as the bus name and as the interface of the service's root object.
constexpr char kRemoteDesktop[] = "org.gnome.Mutter.RemoteDesktop";
constexpr char kScreenCast[] = "org.gnome.Mutter.ScreenCast";
constexpr int kButtonLeft = 0x110;

// Returns a connected descriptor, or -1 with nothing left open.
int ConnectSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero, so one that exactly fills the array is refused
    // too.
    if (path.size() >= sizeof(address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Close-on-exec keeps the socket out of programs the test starts later.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Runs the default main context until *flag is set or the deadline passes.
bool Pump(const bool* flag, Clock::time_point deadline) {
    // The iteration does not block, so the deadline is still noticed when no event arrives. The
    // flag is set by a callback that runs inside the iteration, on this same thread, and so needs
    // no lock.
    while (!*flag && Clock::now() < deadline) {
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *flag;
}

// What the signal handler hands to Start: the node number means something only once arrived is
// true.
struct NodeWait {
    bool arrived = false;
    std::uint32_t node = 0;
};

void OnStreamAdded(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                   gpointer data) {
    auto* wait = static_cast<NodeWait*>(data);
    g_variant_get(parameters, "(u)", &wait->node);
    wait->arrived = true;
}

}  // namespace

// True means that mutter answered without an error; the answer's content is dropped. A floating
// parameters value is consumed by the call, so callers pass a fresh one and do not free it. The
// call blocks for at most 5 seconds.
bool SessionUser::Call(const char* path, const char* interface, const char* method, GVariant* parameters) {
    GVariant* reply = g_dbus_connection_call_sync(bus_, kRemoteDesktop, path, interface, method, parameters, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    g_variant_unref(reply);
    return true;
}

std::unique_ptr<SessionUser> SessionUser::Start(const std::string& busAddress, const std::string& pipeWireSocket,
                                                std::string* error) {
    // Each early return below destroys this half-built user, so the destructor has to cope with
    // whatever is not set yet.
    std::unique_ptr<SessionUser> user(new SessionUser());
    // The message-bus flag makes the connection register with the bus, which calls to named
    // services depend on.
    user->bus_ = g_dbus_connection_new_for_address_sync(
        busAddress.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (user->bus_ == nullptr) {
        *error = "cannot connect to the session's bus";
        return nullptr;
    }
    // Unlike Call, this can address either service and returns the reply, which the caller must
    // unref.
    const auto call = [&](const char* name, const char* path, const char* interface, const char* method,
                          GVariant* parameters) -> GVariant* {
        return g_dbus_connection_call_sync(user->bus_, name, path, interface, method, parameters, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    };
    GVariant* reply = call(kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop, "CreateSession", nullptr);
    if (reply == nullptr) {
        *error = "mutter made no remote-desktop session";
        return nullptr;
    }
    const gchar* remotePath = nullptr;
    // The & borrows the string from the reply, so it has to be copied before the reply is
    // released.
    g_variant_get(reply, "(&o)", &remotePath);
    user->remoteSession_ = remotePath;
    g_variant_unref(reply);

    reply = call(kRemoteDesktop, user->remoteSession_.c_str(), "org.freedesktop.DBus.Properties", "Get",
                 g_variant_new("(ss)", "org.gnome.Mutter.RemoteDesktop.Session", "SessionId"));
    if (reply == nullptr) {
        *error = "mutter's remote-desktop session has no id";
        return nullptr;
    }
    GVariant* id = nullptr;
    // The property comes wrapped in a variant; unpacking it gives a reference of its own, so the
    // id stays valid after the reply is gone.
    g_variant_get(reply, "(v)", &id);
    g_variant_unref(reply);

    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    // This ties the cast to the remote-desktop session: starting that session starts the cast too,
    // and pointer positions can refer to its stream.
    g_variant_builder_add(&properties, "{sv}", "remote-desktop-session-id", id);
    reply = call(kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast, "CreateSession",
                 g_variant_new("(a{sv})", &properties));
    if (reply == nullptr) {
        *error = "mutter made no screen-cast session";
        return nullptr;
    }
    const gchar* castPath = nullptr;
    g_variant_get(reply, "(&o)", &castPath);
    const std::string castSession = castPath;
    g_variant_unref(reply);

    GVariantBuilder record;
    g_variant_builder_init(&record, G_VARIANT_TYPE_VARDICT);
    // The pointer stays out of the picture, as in the portal's.
    g_variant_builder_add(&record, "{sv}", "cursor-mode", g_variant_new_uint32(0));
    // The monitor is named by its connector, and the reply is the path of the stream object that
    // will announce the node.
    reply = call(kScreenCast, castSession.c_str(), "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                 g_variant_new("(sa{sv})", "Meta-0", &record));
    if (reply == nullptr) {
        *error = "mutter does not record its monitor";
        return nullptr;
    }
    const gchar* streamPath = nullptr;
    g_variant_get(reply, "(&o)", &streamPath);
    user->streamPath_ = streamPath;
    g_variant_unref(reply);

    NodeWait wait;
    // The subscription comes before the Start call, since a signal sent before anyone listens
    // would be lost and the wait would run out.
    const unsigned subscription = g_dbus_connection_signal_subscribe(
        user->bus_, nullptr, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", user->streamPath_.c_str(),
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnStreamAdded, &wait, nullptr);
    reply =
        call(kRemoteDesktop, user->remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "Start", nullptr);
    const bool started = reply != nullptr && Pump(&wait.arrived, Clock::now() + std::chrono::seconds(5));
    // The handler writes to a local variable, so it must be removed before this function returns,
    // on failure as well.
    g_dbus_connection_signal_unsubscribe(user->bus_, subscription);
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
    if (!started) {
        *error = "mutter's monitor stream did not start";
        return nullptr;
    }
    std::string problem;
    // The stream stores into frames_, which therefore has to outlive it.
    user->stream_ =
        platform::wayland::PipeWireStream::Open(ConnectSocket(pipeWireSocket), wait.node, user->frames_, problem);
    if (!user->stream_) {
        *error = "cannot receive mutter's monitor: " + problem;
        return nullptr;
    }
    // Waits for the first frame, so a user that Start returns has a picture to look at.
    if (!user->Look()) {
        *error = "mutter's monitor sent no picture";
        return nullptr;
    }
    return user;
}

SessionUser::~SessionUser() {
    // The stream goes first, while the frame store it fills and the session that feeds it still
    // exist.
    stream_.reset();
    if (bus_ != nullptr) {
        // The path is empty when Start failed before mutter made the session, and then there is
        // nothing to stop.
        if (!remoteSession_.empty()) {
            Call(remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "Stop", nullptr);
        }
        g_dbus_connection_close_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
}

std::shared_ptr<const platform::wayland::ScreenFrame> SessionUser::Look(std::chrono::milliseconds timeout) {
    // Mutter sends a frame when the screen changes; a still screen's last
    // frame is the screen as it is. A short pause lets a change under way arrive.
    const auto deadline = Clock::now() + timeout;
    // The pause counts towards the timeout, yet it is taken in full even when the timeout is
    // shorter.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto frame = frames_.Get();
    // The timeout matters only until a first frame has come. After that the newest one is returned
    // right after the pause, and on a still screen it may be the same frame as last time. Null
    // means that none came at all.
    while (!frame && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = frames_.Get();
    }
    return frame;
}

// The position is in the stream's pixels, and the added half aims at the pixel's middle: (10, 20)
// is sent as 10.5, 20.5.
void SessionUser::MoveTo(platform::Point point) {
    Call(remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerMotionAbsolute",
         g_variant_new("(sdd)", streamPath_.c_str(), point.x + 0.5, point.y + 0.5));
}

void SessionUser::Click(platform::Point point) {
    MoveTo(point);
    // The pauses leave mutter time to handle the motion before the press, and the press before the
    // release.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Call(remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerButton",
         g_variant_new("(ib)", kButtonLeft, TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Call(remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerButton",
         g_variant_new("(ib)", kButtonLeft, FALSE));
}

void SessionUser::Tap(int keysym) {
    // Press, then release. The pause follows the release as well, which keeps successive taps
    // apart.
    for (const gboolean down : {gboolean{TRUE}, gboolean{FALSE}}) {
        Call(remoteSession_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
             g_variant_new("(ub)", static_cast<guint32>(keysym), down));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

bool SessionUser::Screenshot(const std::string& file) {
    const auto frame = Look();
    if (!frame) {
        return false;
    }
    sim::Image image(frame->width, frame->height);
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            // Rows are found by the stride, as they may be padded: with a stride of 32, pixel (2,
            // 1) starts at byte 40.
            const std::uint8_t* p =
                frame->bytes.data() + frame->stride * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x);
            const bool blueFirst = frame->order == platform::wayland::PixelOrder::BlueFirst;
            // Green is byte 1 in both orders; only red and blue trade places between bytes 0 and
            // 2. The fourth byte is ignored.
            image.Set(x, y, sim::MakeRgb(p[blueFirst ? 2 : 0], p[1], p[blueFirst ? 0 : 2]));
        }
    }
    return art::WritePng(file, image);
}

}  // namespace quibblo::testing
