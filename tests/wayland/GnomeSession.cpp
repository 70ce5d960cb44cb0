/*
 * Builds a private desktop session out of child processes, each started once what it depends on is
 * in place: the bus, PipeWire and WirePlumber, the compositor, then the portal's backend and the
 * portal. Readiness is judged from outside, by polling for socket files and for names owned on the
 * private bus. Start fills in the bus address, the environment and the process list, which
 * restarting the portal later uses again. The process list owns every child, so removing an entry
 * is how a single service is ended.
 */
#include "wayland/GnomeSession.h"

#include <gio/gio.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace quibblo::testing {
namespace {

using Clock = std::chrono::steady_clock;
// One allowance for a whole start, not for each step: if the bus takes 5 seconds, 15 remain for
// the rest. RestartPortal gets a fresh one.
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kBackendName[] = "org.freedesktop.impl.portal.desktop.gnome";

// The condition is tried before the clock is read, so one that already holds succeeds even past
// the deadline. A slow condition can overrun the deadline, since time is checked only between
// tries.
bool WaitFor(const std::function<bool()>& ready, Clock::time_point deadline) {
    while (!ready()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether a name has an owner on the bus at address.
bool NameOwned(const std::string& address, const char* name) {
    // Opens a private connection for each question; the shared session bus of GIO would be that of
    // the test process, not of this session. The message bus flag makes GIO send the Hello that a
    // bus demands before other calls.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    // A bus that cannot be reached counts as a name without an owner, so a caller that polls
    // simply tries again.
    if (bus == nullptr) {
        return false;
    }
    // Asking for the owner does not start the service, so polling cannot bring up what it waits
    // for. The call takes over the floating argument tuple; only the reply needs releasing.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return owned != 0;
}

}  // namespace

std::string GnomeSession::PipeWireSocket() const { return (folder_.Path() / "runtime" / "pipewire-0").string(); }

// The error pointer must not be null, as a failure writes through it. Returning early destroys the
// half-built session, which ends whatever had been started.
std::unique_ptr<GnomeSession> GnomeSession::Start(std::string* error) {
    std::unique_ptr<GnomeSession> session(new GnomeSession());
    const std::filesystem::path root = session->folder_.Path();
    const std::filesystem::path runtime = root / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    for (const char* folder : {"data", "config", "cache", "state"}) {
        std::filesystem::create_directories(root / folder);
    }
    // The process id separates test programs running at once and the counter separates sessions
    // within one: process 4711 gets quibblo-wayland-4711-1, then quibblo-wayland-4711-2.
    static int count = 0;
    const std::string display = "quibblo-wayland-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    const std::string busSocket = (root / "bus").string();
    session->busAddress_ = "unix:path=" + busSocket;
    // Must be complete before the first spawn, since every child is started with it.
    session->environment_ = {
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "DBUS_SESSION_BUS_ADDRESS=" + session->busAddress_,
        "WAYLAND_DISPLAY=" + display,
        "XDG_SESSION_TYPE=wayland",
        "XDG_CURRENT_DESKTOP=GNOME",
        "XDG_DATA_HOME=" + (root / "data").string(),
        "XDG_CONFIG_HOME=" + (root / "config").string(),
        "XDG_CACHE_HOME=" + (root / "cache").string(),
        "XDG_STATE_HOME=" + (root / "state").string(),
        // Settings stay in memory; nothing starts dconf or an accessibility bus.
        "GSETTINGS_BACKEND=memory",
        "NO_AT_BRIDGE=1",
        "GTK_A11Y=none",
        "DISPLAY",
        "GDK_BACKEND",
    };
    const auto fail = [error](const std::string& message) -> std::unique_ptr<GnomeSession> {
        *error = message;
        return nullptr;
    };
    const auto spawn = [&](const std::vector<std::string>& argv) {
        auto process = ChildProcess::Spawn(argv, session->environment_);
        const bool started = process != nullptr;
        if (started) {
            // Only children that started are added, so the list holds no null and its order is the
            // order of starting, which the destructor relies on.
            session->processes_.push_back(std::move(process));
        }
        return started;
    };

    const auto begin = Clock::now();
    const auto deadline = begin + kStartTimeout;
    // Services the bus starts on demand (the permission store) inherit its
    // environment, and so the session's.
    if (!spawn({"dbus-daemon", "--session", "--nofork", "--address=" + session->busAddress_}) ||
        !WaitFor([&] { return std::filesystem::exists(busSocket); }, deadline)) {
        return fail("the session's D-Bus daemon did not start");
    }
    // Nothing waits for PipeWire here; its socket is checked at the end, so it can come up while
    // the compositor does.
    if (!spawn({"pipewire"})) {
        return fail("PipeWire could not be started (package pipewire)");
    }
    // Taken before WirePlumber is added, while the last entry is still PipeWire; PausePipeWire
    // signals this id.
    session->pipeWire_ = session->processes_.back()->Pid();
    if (!spawn({"wireplumber"})) {
        return fail("PipeWire or WirePlumber could not be started (packages pipewire, wireplumber)");
    }
    // The Wayland socket shows that programs can connect, but the screen cast service appears on
    // the bus separately, so both are awaited before the portal starts.
    if (!spawn({"mutter", "--headless", "--wayland", "--no-x11", "--wayland-display=" + display, "--virtual-monitor",
                std::to_string(kWidth) + "x" + std::to_string(kHeight)}) ||
        !WaitFor([&] { return std::filesystem::exists(runtime / display); }, deadline) ||
        !WaitFor([&] { return NameOwned(session->busAddress_, "org.gnome.Mutter.ScreenCast"); }, deadline)) {
        return fail("mutter did not start as a headless Wayland compositor (package mutter)");
    }
    if (!session->StartPortal(deadline)) {
        return fail("the desktop portal did not start (packages xdg-desktop-portal, xdg-desktop-portal-gnome)");
    }
    if (!WaitFor([&] { return std::filesystem::exists(session->PipeWireSocket()); }, deadline)) {
        return fail("PipeWire made no socket");
    }
    session->startUp_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
    return session;
}

void GnomeSession::EndPortalBackend() {
    // Destroys the owning entry. With no backend the pointer is null and matches nothing, so a
    // second call does no harm.
    std::erase_if(processes_, [this](const auto& process) { return process.get() == portalBackend_; });
    portalBackend_ = nullptr;
}

bool GnomeSession::RestartPortal() {
    EndPortalBackend();
    std::erase_if(processes_, [this](const auto& process) { return process.get() == portal_; });
    portal_ = nullptr;
    const auto deadline = Clock::now() + kStartTimeout;
    // Both names must be free first, or StartPortal could see the old owner's name and report
    // success before the new process is ready.
    return WaitFor([&] { return !NameOwned(busAddress_, kPortalName) && !NameOwned(busAddress_, kBackendName); },
                   deadline) &&
           StartPortal(deadline);
}

bool GnomeSession::StartPortal(Clock::time_point deadline) {
    auto backend = ChildProcess::Spawn({"/usr/libexec/xdg-desktop-portal-gnome"}, environment_);
    if (!backend) {
        return false;
    }
    // The raw pointer is taken before the move, which empties the local one. It only marks the
    // entry in the list, and if a later step fails the backend stays there to be ended with the
    // session.
    portalBackend_ = backend.get();
    processes_.push_back(std::move(backend));
    if (!WaitFor([&] { return NameOwned(busAddress_, kBackendName); }, deadline)) {
        return false;
    }
    auto portal = ChildProcess::Spawn({"/usr/libexec/xdg-desktop-portal"}, environment_);
    if (!portal) {
        return false;
    }
    portal_ = portal.get();
    processes_.push_back(std::move(portal));
    return WaitFor([&] { return NameOwned(busAddress_, kPortalName); }, deadline);
}

void GnomeSession::PausePipeWire(bool paused) {
    // An id of 0 means PipeWire was never started, and kill with 0 would signal the test's own
    // process group.
    if (pipeWire_ > 0) {
        kill(pipeWire_, paused ? SIGSTOP : SIGCONT);
    }
}

GnomeSession::~GnomeSession() {
    // A paused daemon would not act on a request to terminate, so it is resumed first.
    PausePipeWire(false);
    // Entries are removed one by one from the back because a vector does not promise the order in
    // which it destroys its elements. The folder is a member and goes afterwards, once no child is
    // using it.
    while (!processes_.empty()) {
        processes_.pop_back();
    }
}

}  // namespace quibblo::testing
