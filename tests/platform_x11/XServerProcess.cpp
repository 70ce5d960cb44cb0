/*
 * Starts an Xvfb server for the tests, with openbox on it if asked, and ends both again. Start
 * tries one display number after another: it spawns a server, waits for its ready line on a pipe
 * and goes on to the next number if none comes. Only then is the window manager spawned on that
 * display and probed until it really maps a window. ChildProcess owns a pid and remembers whether
 * the process has been reaped, so a start that fails halfway is cleaned up by destroying the
 * objects made so far.
 */
#include "platform_x11/XServerProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/ChildEnvironment.h"

namespace quibblo::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Both ends are included, so up to twenty displays are tried.
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 109;
// Applies to each display tried and then again to the window manager, so a whole start can take
// longer.
constexpr auto kStartTimeout = std::chrono::seconds(10);

// Reads what Xvfb writes to its -displayfd pipe once it accepts connections;
// an empty result means it exited (typically: the display was taken).
std::string ReadReadyLine(int fd) {
    std::string text;
    const auto deadline = Clock::now() + kStartTimeout;
    while (Clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the deadline is checked regularly. A poll interrupted
        // by a signal is simply tried again.
        if (poll(&entry, 1, 100) <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(count));
        // The text may arrive in pieces; the newline marks it as complete.
        if (text.find('\n') != std::string::npos) {
            return text;
        }
    }
    return {};
}

bool WindowManagerAnnounced(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                              &format, &count, &after, &data) == Success &&
                           count == 1;
    // Xlib may hand back a buffer even when it holds no items, so freeing depends on the pointer
    // and not on the result.
    if (data != nullptr) {
        XFree(data);
    }
    return announced;
}

// openbox announces itself before it handles requests, and drops map
// requests that arrive in between; it is ready once a probe window that is
// mapped becomes viewable. False when that does not happen before the
// deadline.
bool WaitForWindowManager(const std::string& displayName, ChildProcess& windowManager, Clock::time_point deadline) {
    Display* display = nullptr;
    // Each round uses a new connection. The old one is closed before the deadline check, so the
    // early return has nothing left to release.
    while (display == nullptr || !WindowManagerAnnounced(display)) {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        if (Clock::now() > deadline || !windowManager.Running()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display = XOpenDisplay(displayName.c_str());
    }
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    bool viewable = false;
    while (!viewable && Clock::now() < deadline && windowManager.Running()) {
        // Repeated every 200 ms because a dropped map request is lost for good. XMapWindow is only
        // buffered; the attribute query below, which waits for a reply, also sends it off.
        XMapWindow(display, probe);
        const auto retry = Clock::now() + std::chrono::milliseconds(200);
        while (!viewable && Clock::now() < retry) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            XWindowAttributes attributes{};
            viewable = XGetWindowAttributes(display, probe, &attributes) != 0 && attributes.map_state == IsViewable;
        }
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return viewable;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const std::vector<std::string>& argv,
                                                  const std::vector<std::string>& extraEnvironment) {
    // Everything that allocates memory is done before the fork, because the child may not allocate
    // between fork and exec.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = MergedEnvironment(extraEnvironment);
    const std::vector<char*> args = ExecPointers(arguments);
    const std::vector<char*> env = ExecPointers(variables);

    // Closed by a successful exec; carries errno when exec fails.
    int execStatus[2];
    if (pipe2(execStatus, O_CLOEXEC) != 0) {
        return nullptr;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The child gets SIGTERM when the thread that started it ends, so no
        // server outlives a test process that dies without tearing down (a
        // crash or a sanitizer abort). Only async-signal-safe calls until exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come. A changed parent
        // pid reveals that case.
        if (getppid() != parent) {
            _exit(127);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Returns only on failure; the errno then goes through the pipe to the waiting parent.
        execvpe(args[0], args.data(), env.data());
        const int error = errno;
        const ssize_t ignored = write(execStatus[1], &error, sizeof error);
        static_cast<void>(ignored);
        _exit(127);
    }
    // The parent's own write end has to be closed first, or the read would never see the end of
    // the pipe. The read then blocks until exec has either succeeded (0 bytes) or failed (an
    // errno).
    close(execStatus[1]);
    int childError = 0;
    const bool execFailed = pid > 0 && read(execStatus[0], &childError, sizeof childError) > 0;
    close(execStatus[0]);
    if (pid < 0) {
        return nullptr;
    }
    if (execFailed) {
        // The failed child has already exited or is about to; waiting for it keeps it from staying
        // behind as a zombie.
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
    // Once reaped, the pid may belong to an unrelated process, which must not be signalled.
    if (reaped_) {
        return;
    }
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be ignored, so the wait without WNOHANG comes to an end.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

// Not a pure query: it collects the exit status of a child that has ended and records that, so the
// destructor leaves the pid alone.
bool ChildProcess::Running() {
    if (!reaped_ && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        reaped_ = true;
    }
    return !reaped_;
}

std::unique_ptr<XServerProcess> XServerProcess::Start(const Options& options, std::string* error) {
    std::unique_ptr<XServerProcess> process(new XServerProcess());
    for (int number = kFirstDisplay; number <= kLastDisplay && !process->server_; ++number) {
        int ready[2];
        if (pipe(ready) != 0) {
            break;
        }
        // Only the read end is closed on exec. Xvfb has to inherit the write end, whose number it
        // gets as the -displayfd argument.
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        // Built by appending: g++ 12 at -O3 warns falsely about "literal" + string.
        std::string name(":");
        name += std::to_string(number);
        std::vector<std::string> arguments = {"Xvfb",      name,          "-displayfd", std::to_string(ready[1]),
                                              "-nolisten", "tcp",         "-noreset",   "-screen",
                                              "0",         options.screen};
        if (!options.sharedMemory) {
            arguments.insert(arguments.end(), {"-extension", "MIT-SHM"});
        }
        if (options.dpi > 0) {
            arguments.insert(arguments.end(), {"-dpi", std::to_string(options.dpi)});
        }
        auto server = ChildProcess::Spawn(arguments);
        // While this copy is open, the exit of Xvfb would not end the pipe, and ReadReadyLine
        // would wait for its full timeout on each taken display.
        close(ready[1]);
        const std::string line = server ? ReadReadyLine(ready[0]) : std::string();
        close(ready[0]);
        // Without a process at all another number would hardly help, so the search stops here. A
        // server that started but gave no line is ended at the end of this round, and the next
        // number is tried.
        if (!server) {
            *error = "cannot start Xvfb (is the xvfb package installed?)";
            return nullptr;
        }
        if (!line.empty()) {
            process->displayName_ = name;
            process->server_ = std::move(server);
        }
    }
    if (!process->server_) {
        *error = "no free display between :";
        *error += std::to_string(kFirstDisplay);
        *error += " and :";
        *error += std::to_string(kLastDisplay);
        return nullptr;
    }
    if (options.windowManager) {
        process->windowManager_ =
            ChildProcess::Spawn({"openbox", "--sm-disable"}, {std::string("DISPLAY=").append(process->displayName_)});
        if (!process->windowManager_) {
            *error = "cannot start openbox (is the openbox package installed?)";
            return nullptr;
        }
        if (!WaitForWindowManager(process->displayName_, *process->windowManager_, Clock::now() + kStartTimeout)) {
            *error = std::string("openbox did not start managing windows on ").append(process->displayName_);
            return nullptr;
        }
    }
    return process;
}

XServerProcess::~XServerProcess() {
    // The window manager first, so that it never sees its server vanish.
    windowManager_.reset();
    server_.reset();
}

}  // namespace quibblo::testing
