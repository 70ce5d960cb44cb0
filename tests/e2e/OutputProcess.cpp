/*
 * Runs a child program with its standard output and error joined in one pipe, and keeps what it
 * prints as lines that tests can count and wait for. Start forks and execs, then the constructor
 * launches a reader thread that fills lines_ under mutex_ and signals changed_, on which the
 * waiting methods sleep. The end of the program is tracked apart from its output: WaitForExit
 * polls waitpid and sets reaped_, after which Signal sends nothing. The destructor ends the
 * program first and joins the reader last.
 */
#include "e2e/OutputProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/ChildEnvironment.h"

namespace quibblo::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

}  // namespace

std::unique_ptr<OutputProcess> OutputProcess::Start(const std::vector<std::string>& argv,
                                                    const std::vector<std::string>& environment) {
    // Built before the fork, since allocating memory in the child would not be async-signal-safe.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = MergedEnvironment(environment);
    const std::vector<char*> args = ExecPointers(arguments);
    const std::vector<char*> env = ExecPointers(variables);
    int output[2];
    // The copies dup2 makes drop the close-on-exec flag, so the program keeps the pipe only as its
    // stdout and stderr.
    if (pipe2(output, O_CLOEXEC) != 0) {
        return nullptr;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // No program outlives a test process that dies without tearing
        // down. Only async-signal-safe calls until exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent pid shows that.
        if (getppid() != parent) {
            _exit(127);
        }
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        execve(args[0], args.data(), env.data());
        // Reached only when execve fails, which the caller sees as exit status 127.
        _exit(127);
    }
    // While the parent held a write end, the reader would never meet the end of the output.
    close(output[1]);
    if (pid < 0) {
        close(output[0]);
        return nullptr;
    }
    return std::unique_ptr<OutputProcess>(new OutputProcess(pid, output[0]));
}

OutputProcess::OutputProcess(pid_t pid, int outputFd) : pid_(pid), outputFd_(outputFd) {
    reader_ = std::thread([this] { ReadOutput(); });
}

OutputProcess::~OutputProcess() {
    if (!WaitForExit(std::chrono::milliseconds(0))) {
        Signal(SIGTERM);
        if (!WaitForExit(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            WaitForExit(std::chrono::seconds(5));
        }
    }
    // A child of the program may still hold the pipe open; what the program
    // wrote is read before the reader ends.
    stopReading_ = true;
    reader_.join();
    close(outputFd_);
}

void OutputProcess::ReadOutput() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd entry{outputFd_, POLLIN, 0};
        const int ready = poll(&entry, 1, 50);
        // Stops only when a 50 ms poll found nothing to read, so output already in the pipe is
        // taken first.
        if (ready == 0 && stopReading_) {
            break;
        }
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t count = read(outputFd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t end = 0;
        std::lock_guard lock(mutex_);
        // A read may end in mid-line: "ab\ncd" stores "ab" and keeps "cd" for the next read.
        while ((end = pending.find('\n')) != std::string::npos) {
            lines_.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    if (!pending.empty()) {
        lines_.push_back(pending);
    }
    outputEnded_ = true;
    changed_.notify_all();
}

std::vector<std::string> OutputProcess::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t OutputProcess::LineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

// The caller holds mutex_, which is not recursive, so the predicate in WaitForLines uses this and
// not CountLines. A `from` past the end counts 0.
int OutputProcess::CountLinesLocked(const std::string& prefix, std::size_t from) const {
    int count = 0;
    for (std::size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].rfind(prefix, 0) == 0) {
            ++count;
        }
    }
    return count;
}

int OutputProcess::CountLines(const std::string& prefix, std::size_t from) const {
    std::lock_guard lock(mutex_);
    return CountLinesLocked(prefix, from);
}

bool OutputProcess::WaitForLines(const std::string& prefix, int count, std::chrono::milliseconds timeout,
                                 std::size_t from) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return CountLinesLocked(prefix, from) >= count; });
}

void OutputProcess::Signal(int signal) const {
    // Once reaped, the pid may belong to another process.
    if (!reaped_) {
        kill(pid_, signal);
    }
}

std::optional<int> OutputProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    while (!reaped_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // What the program wrote before it ended is read before its end
            // is reported, unless a child of it still holds the output open.
            std::unique_lock lock(mutex_);
            // This wait comes on top of the caller's timeout, by up to 2 seconds.
            changed_.wait_for(lock, std::chrono::seconds(2), [this] { return outputEnded_; });
            break;
        }
        // Tested after waitpid, so a timeout of 0 still makes one attempt.
        if (SteadyClock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitStatus_;
}

std::string OutputProcess::Transcript() const {
    std::string text;
    for (const std::string& line : Lines()) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace quibblo::testing
