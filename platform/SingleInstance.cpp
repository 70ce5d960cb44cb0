/*
 * Lets one process per name own a Unix socket and turns a later start into a short request to it.
 * The constructor first tries to reach a listener; if none answers, it binds the socket itself and
 * then starts the thread that runs Listen. The returns before that leave outcome_ at Failed with
 * the reason in error_, except when another instance took the request. The destructor wakes the
 * thread through the eventfd, joins it, and then removes the socket.
 */
#include "platform/SingleInstance.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quibblo::platform {
namespace {

// The whole protocol: one fixed text, sent without its terminating zero.
constexpr char kComeForward[] = "come forward\n";

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The folder for the socket: the session's runtime folder, or a folder of
// the user's own under /tmp, which must be a real folder that the user owns
// and no one else may enter (anything else there could be another user's trap).
std::string SocketFolder(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value leads to the folder under /tmp.
    if (runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    const std::string folder = "/tmp/quibblo-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = SystemError("cannot make " + folder);
        return {};
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this name fails the S_ISDIR test. The
    // mask rejects group and other bits: 0700 passes, 0750 does not.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        error = folder + " is not a folder of this user's alone";
        return {};
    }
    return folder;
}

// The caller checks the length first: path and its terminating zero must fit sun_path, as memcpy
// has no bound of its own.
sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// True when a program listens on the socket and took the request.
bool AskListener(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const sockaddr_un address = SocketAddress(path);
    // MSG_NOSIGNAL turns a listener that has just gone away into an error return instead of a
    // SIGPIPE, which would by default end this program.
    const bool asked =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, kComeForward, sizeof kComeForward - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kComeForward - 1);
    close(fd);
    return asked;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& name, std::function<void()> comeForward)
    : comeForward_(std::move(comeForward)) {
    const std::string folder = SocketFolder(error_);
    if (folder.empty()) {
        return;
    }
    socketPath_ = folder + "/quibblo-" + SingleInstanceSafeName(name) + ".socket";
    // Equal is already too long, because the terminating zero needs a byte: with the 108 bytes
    // Linux gives sun_path, 107 characters still fit.
    if (socketPath_.size() >= sizeof(sockaddr_un{}.sun_path)) {
        error_ = "the socket's path is too long: " + socketPath_;
        return;
    }
    // Two tries: a socket that no one answers on was left by a program that
    // ended without removing it, and is replaced.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (AskListener(socketPath_)) {
            outcome_ = Outcome::OtherAsked;
            return;
        }
        listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listenFd_ < 0) {
            error_ = SystemError("cannot make a socket");
            return;
        }
        const sockaddr_un address = SocketAddress(socketPath_);
        if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(listenFd_, 4) == 0) {
            break;
        }
        // Saved at once, since building the message and closing the socket may change errno.
        const int bindError = errno;
        error_ = SystemError("cannot listen on " + socketPath_);
        close(listenFd_);
        listenFd_ = -1;
        // EADDRINUSE means that the path already exists; removing it lets the next round bind.
        // Another error would not go away by trying again.
        if (bindError != EADDRINUSE) {
            return;
        }
        unlink(socketPath_.c_str());
    }
    if (listenFd_ < 0) {
        return;
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        error_ = SystemError("cannot make an eventfd");
        return;
    }
    // A first try that failed has left its message here.
    error_.clear();
    outcome_ = Outcome::First;
    listener_ = std::thread([this] { Listen(); });
}

SingleInstance::~SingleInstance() {
    if (listener_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
        listener_.join();
    }
    // listenFd_ stays -1 when another instance was asked, so that instance's socket file is not
    // removed here.
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void SingleInstance::Listen() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        const int peer = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            continue;
        }
        // A peer that connects and says nothing must not stall the listener.
        pollfd readable{peer, POLLIN, 0};
        char request[sizeof kComeForward] = {};
        // recv fills at most all but the last byte, which stays zero and ends the text for strcmp.
        if (poll(&readable, 1, 1000) == 1 && recv(peer, request, sizeof request - 1, 0) > 0 &&
            std::strcmp(request, kComeForward) == 0) {
            // Runs on the listener thread, so further requests wait until it returns.
            comeForward_();
        }
        close(peer);
    }
}

std::string DesktopInstanceName() {
    // The Wayland display wins when both are set: "wayland-0" gives "WAYLAND_DISPLAY-wayland-0".
    // An empty value counts as unset.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return std::string(variable) + "-" + value;
        }
    }
    return "desktop";
}

}  // namespace quibblo::platform
