#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quibblo::testing {

// A program this test started, whose standard output and standard error are
// read line by line as they arrive. When the object goes,
// the program is sent SIGTERM, then SIGKILL if it has not exited within a
// few seconds; only this one process is ever signalled.
class OutputProcess {
public:
    // Starts argv[0] (a path) with the given "NAME=value" entries replacing
    // or adding to the environment; a name given as "NAME" alone is removed.
    // Null when the program cannot be started.
    static std::unique_ptr<OutputProcess> Start(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& environment);
    ~OutputProcess();
    OutputProcess(const OutputProcess&) = delete;
    OutputProcess& operator=(const OutputProcess&) = delete;

    // Every line printed so far.
    std::vector<std::string> Lines() const;
    std::size_t LineCount() const;
    // Waits until the lines from index `from` on hold `count` lines starting
    // with prefix; true when they do before the timeout.
    bool WaitForLines(const std::string& prefix, int count, std::chrono::milliseconds timeout,
                      std::size_t from = 0) const;
    // How many lines from index `from` on start with prefix.
    int CountLines(const std::string& prefix, std::size_t from = 0) const;

    void Signal(int signal) const;
    // The exit status once the program has exited, or nothing after the
    // timeout; -1 when a signal ended it. Once it returns a status, every
    // line the program wrote is in Lines().
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // All output so far, for failure messages.
    std::string Transcript() const;

private:
    OutputProcess(pid_t pid, int outputFd);
    void ReadOutput();
    int CountLinesLocked(const std::string& prefix, std::size_t from) const;

    pid_t pid_;
    int outputFd_;
    std::atomic<bool> stopReading_{false};
    bool reaped_ = false;
    bool outputEnded_ = false;  // the reader met the end of the output; guarded by mutex_
    int exitStatus_ = -1;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::thread reader_;
};

}  // namespace quibblo::testing
