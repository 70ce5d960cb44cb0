/*
 * Talks to the desktop portal over D-Bus, through direct calls, through calls answered later by a
 * signal, and through messages sent without waiting. Connect() opens the bus connection and
 * creates the main context that the destructor later releases. Request() subscribes to the
 * answer's path, makes the call and runs the context until OnResponse() has filled a
 * PendingResponse. Signals reach the context that was the thread's default when subscribing, so
 * subscribing and iterating belong on the same thread. Cancel() ends both kinds of waiting through
 * one cancellable that is never reset.
 */
#include "platform/wayland/PortalConnection.h"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <algorithm>

namespace quibblo::platform::wayland {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";
// Property reads; the first may start the portal through D-Bus activation.
constexpr int kPropertyTimeoutMs = 10'000;

// Takes ownership of the error and frees it, so the caller must not use it afterwards; null is
// accepted.
std::string TakeMessage(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
        g_error_free(error);
    }
    return text;
}

// The portal's request objects live under the caller's unique bus name,
// without its colon and with its dots as underscores.
std::string SenderPath(GDBusConnection* bus) {
    // A unique name of ":1.42" becomes "1_42"; a connection without a name gives an empty string.
    std::string name = g_dbus_connection_get_unique_name(bus) != nullptr ? g_dbus_connection_get_unique_name(bus) : "";
    if (!name.empty() && name.front() == ':') {
        name.erase(0, 1);
    }
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

// Where a request waits for its Response signal.
struct PendingResponse {
    // A plain bool is enough, since OnResponse() runs on the waiting thread, from inside
    // g_main_context_iteration().
    bool arrived = false;
    PortalResponse response;
};

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                gpointer data) {
    auto* pending = static_cast<PendingResponse*>(data);
    // An answer of another shape is ignored, and the request goes on waiting.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
        return;
    }
    GVariant* results = nullptr;
    // The @ fetches the dictionary as a variant with its own reference, which results then owns,
    // so it outlives the signal's parameters.
    g_variant_get(parameters, "(u@a{sv})", &pending->response.code, &results);
    pending->response.results.reset(results);
    pending->arrived = true;
}

void OnSessionClosed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                     gpointer data) {
    const auto* onClosed = static_cast<const std::function<void()>*>(data);
    if (*onClosed) {
        (*onClosed)();
    }
}

}  // namespace

PortalConnection::PortalConnection(GDBusConnection* bus, GMainContext* context)
    : bus_(bus), context_(context), cancellable_(g_cancellable_new()), senderPath_(SenderPath(bus)) {}

// The subscription ends first because its handler holds a pointer to onClosed_. Flush and close
// are asynchronous here, so a portal that hangs cannot hold up the destructor.
PortalConnection::~PortalConnection() {
    if (closedSubscription_ != 0) {
        g_dbus_connection_signal_unsubscribe(bus_, closedSubscription_);
    }
    // Sends what is queued without waiting for it to arrive.
    g_dbus_connection_flush(bus_, nullptr, nullptr, nullptr);
    g_dbus_connection_close(bus_, nullptr, nullptr, nullptr);
    g_object_unref(bus_);
    g_object_unref(cancellable_);
    // Dispatch what the closing left for this context, then let it go.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_unref(context_);
}

std::unique_ptr<PortalConnection> PortalConnection::Connect(std::string& error) {
    GError* failure = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (address == nullptr) {
        error = "no D-Bus session bus: " + TakeMessage(failure);
        return nullptr;
    }
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &failure);
    g_free(address);
    if (bus == nullptr) {
        error = "cannot connect to the D-Bus session bus: " + TakeMessage(failure);
        return nullptr;
    }
    // With exit-on-close set, GLib would end the whole process when the bus goes away.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    return std::unique_ptr<PortalConnection>(new PortalConnection(bus, g_main_context_new()));
}

// The cancellable ends blocking D-Bus calls, while the wake-up makes a blocked
// g_main_context_iteration() return so that its loop can test Cancelled(). The order matters: a
// loop woken before the cancel would find nothing changed and sleep again.
void PortalConnection::Cancel() {
    g_cancellable_cancel(cancellable_);
    g_main_context_wakeup(context_);
}

// The reply wraps the value in a variant, which is unpacked before its type is checked. A failed
// call, a timeout and a value that is not a uint32 all give nothing, without a reason.
std::optional<std::uint32_t> PortalConnection::UintProperty(const char* interface, const char* name) const {
    GVariant* reply = g_dbus_connection_call_sync(bus_, kPortalName, kPortalPath, "org.freedesktop.DBus.Properties",
                                                  "Get", g_variant_new("(ss)", interface, name), G_VARIANT_TYPE("(v)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kPropertyTimeoutMs, cancellable_, nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    std::optional<std::uint32_t> number;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
        number = g_variant_get_uint32(value);
    }
    g_variant_unref(value);
    return number;
}

std::optional<std::uint32_t> PortalConnection::Version(const char* interface) const {
    return UintProperty(interface, "version");
}

// Counts up from "quibblo1", so no two requests on this connection share an object path.
std::string PortalConnection::NewToken() { return "quibblo" + std::to_string(++tokenCount_); }

// For sender "1_42" and token "quibblo1" the path ends in "/request/1_42/quibblo1". A returned
// response does not mean consent: its code may still say that the user declined.
std::optional<PortalResponse> PortalConnection::Request(const char* interface, const char* method, GVariant* parameters,
                                                        const std::string& token, std::string& error) {
    // Subscribed before the call, so that an answer that comes at once is
    // not missed: the bus takes the match rule before the call, which
    // follows it on the same connection.
    const std::string requestPath = std::string(kPortalPath) + "/request/" + senderPath_ + "/" + token;
    PendingResponse pending;
    const unsigned subscription =
        g_dbus_connection_signal_subscribe(bus_, kPortalName, kRequestInterface, "Response", requestPath.c_str(),
                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnResponse, &pending, nullptr);
    // The blocking call does not run context_, so a signal that arrives meanwhile stays queued
    // until the loop below dispatches it.
    Variant reply(Call(interface, method, parameters, error));
    if (reply) {
        while (!pending.arrived && !Cancelled()) {
            g_main_context_iteration(context_, TRUE);
        }
    }
    // Must happen before returning on every path, as the handler points at the local pending.
    g_dbus_connection_signal_unsubscribe(bus_, subscription);
    if (!pending.arrived) {
        // Without a reply, Call() has already put its reason into error, which must not be
        // overwritten.
        if (reply) {
            error = "cancelled";
        }
        return std::nullopt;
    }
    return std::move(pending.response);
}

Variant PortalConnection::Call(const char* interface, const char* method, GVariant* parameters, std::string& error) {
    GError* failure = nullptr;
    // A timeout of -1 means GLib's default. Floating parameters are consumed by the call, so the
    // caller does not release them.
    GVariant* reply = g_dbus_connection_call_sync(bus_, kPortalName, kPortalPath, interface, method, parameters,
                                                  nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable_, &failure);
    if (reply == nullptr) {
        error = TakeMessage(failure);
    }
    return Variant(reply);
}

int PortalConnection::CallForDescriptor(const char* interface, const char* method, GVariant* parameters,
                                        std::string& error) {
    GError* failure = nullptr;
    GUnixFDList* descriptors = nullptr;
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        bus_, kPortalName, kPortalPath, interface, method, parameters, G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, &descriptors, cancellable_, &failure);
    if (reply == nullptr) {
        error = TakeMessage(failure);
        return -1;
    }
    gint32 index = -1;
    g_variant_get(reply, "(h)", &index);
    g_variant_unref(reply);
    int fd = -1;
    if (descriptors != nullptr) {
        // The reply carries only an index into the descriptor list, not a descriptor.
        // g_unix_fd_list_get() returns a duplicate, so it stays open after the list is released
        // and the caller must close it.
        fd = g_unix_fd_list_get(descriptors, index, &failure);
        g_object_unref(descriptors);
    }
    if (fd < 0) {
        error = failure != nullptr ? TakeMessage(failure) : "the portal sent no PipeWire connection";
    }
    return fd;
}

void PortalConnection::Send(const char* interface, const char* method, GVariant* parameters) {
    // Without a callback GLib marks the message as expecting no reply, so a failure goes
    // unnoticed. The message is only queued here; the destructor's flush helps the last ones out.
    g_dbus_connection_call(bus_, kPortalName, kPortalPath, interface, method, parameters, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void PortalConnection::CloseSession(const std::string& sessionHandle) {
    // The session handle is itself the object path, so the call goes to that object and not to
    // kPortalPath.
    g_dbus_connection_call(bus_, kPortalName, sessionHandle.c_str(), kSessionInterface, "Close", nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void PortalConnection::WatchSessionClosed(const std::string& sessionHandle, std::function<void()> onClosed) {
    // Stored before subscribing, because the handler receives the member's address. There is room
    // for one callback and one subscription id, so a connection watches a single session.
    onClosed_ = std::move(onClosed);
    closedSubscription_ =
        g_dbus_connection_signal_subscribe(bus_, kPortalName, kSessionInterface, "Closed", sessionHandle.c_str(),
                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnSessionClosed, &onClosed_, nullptr);
}

}  // namespace quibblo::platform::wayland
