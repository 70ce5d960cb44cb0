#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quibblo::platform::wayland {

// A GLib value held until the holder goes.
struct VariantRelease {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantRelease>;

// The answer of a portal request: 0 when the user agreed, 1 when the user
// cancelled, 2 for anything else; and what the request delivered.
struct PortalResponse {
    std::uint32_t code = 2;
    Variant results;
};

// A private connection to the session bus for talking to the desktop
// portal, and the main context on which its answers arrive. Private, so
// that a bus that goes away ends nothing but this connection, and so that
// the answers are dispatched on the portal session's own thread. Calls that
// wait for an answer end early once Cancel() was called.
class PortalConnection {
public:
    // Null, with the reason in error, when there is no session bus.
    static std::unique_ptr<PortalConnection> Connect(std::string& error);
    ~PortalConnection();
    PortalConnection(const PortalConnection&) = delete;
    PortalConnection& operator=(const PortalConnection&) = delete;

    GMainContext* Context() const { return context_; }
    // Makes the waits end: the ones under way and every later one.
    void Cancel();
    bool Cancelled() const { return g_cancellable_is_cancelled(cancellable_) != 0; }

    // The portal's `version` property of an interface; nothing when the
    // portal does not offer the interface or does not answer in time.
    std::optional<std::uint32_t> Version(const char* interface) const;
    std::optional<std::uint32_t> UintProperty(const char* interface, const char* name) const;

    // A fresh handle token; with it, the path of the request object the
    // portal makes for it.
    std::string NewToken();
    // Calls a portal method that answers through a request object (its
    // options must hold handle_token = token) and waits on the calling
    // thread, which must have Context() as its thread-default context, for
    // the answer. Nothing when the call failed or the wait was cancelled;
    // on failure, the reason goes into error.
    std::optional<PortalResponse> Request(const char* interface, const char* method, GVariant* parameters,
                                          const std::string& token, std::string& error);
    // A method call that answers directly; its reply, or nothing.
    Variant Call(const char* interface, const char* method, GVariant* parameters, std::string& error);
    // The same, for a reply that carries a file descriptor, which is returned
    // (owned by the caller); -1 on failure.
    int CallForDescriptor(const char* interface, const char* method, GVariant* parameters, std::string& error);
    // Sends a method call and does not wait: no reply is asked for.
    void Send(const char* interface, const char* method, GVariant* parameters);
    // Asks the portal to close a session; does not wait.
    void CloseSession(const std::string& sessionHandle);
    // Calls onClosed (on Context()'s thread) when the portal closes the
    // session. Subscribe from that thread.
    void WatchSessionClosed(const std::string& sessionHandle, std::function<void()> onClosed);
    // Runs Context() once, waiting for an event.
    void Iterate() { g_main_context_iteration(context_, TRUE); }
    void Wake() { g_main_context_wakeup(context_); }

private:
    PortalConnection(GDBusConnection* bus, GMainContext* context);

    GDBusConnection* bus_;
    GMainContext* context_;
    GCancellable* cancellable_;
    std::string senderPath_;
    unsigned tokenCount_ = 0;
    unsigned closedSubscription_ = 0;
    std::function<void()> onClosed_;
};

}  // namespace quibblo::platform::wayland
