/*
 * Replaces a file by filling a temporary one in the given folder and renaming it over the target.
 * The order is permissions, data, flush, close, rename, then a flush of the folder; the first step
 * that fails before the rename is done skips the others and leads to the unlink.
 */
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quibblo::platform {

namespace {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    // Closes now; false when the close reported an error (a late write error).
    bool Close() {
        const int fd = fd_;
        // Forgotten before the close, so the destructor does not close the same number a second
        // time.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the view shrinks by what was taken: 10 bytes with 4
// written leave 6 for the next call.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const auto written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last through a power loss. A failure is not reported, since target
// already has its new contents by then.
void FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());
    }
}

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code ReplaceThroughNewFile(const std::filesystem::path& target, const std::filesystem::path& folder,
                                      const std::string& prefix, std::string_view data) {
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            return std::make_error_code(std::errc::not_supported);
        }
        // The rename needs write permission on the folder, not on the target, so a read-only
        // target has to be refused here.
        if (::access(target.c_str(), W_OK) != 0) {
            return LastError();
        }
        mode = existing.st_mode & 07777;
    }

    std::string temporary = (folder / (prefix + "XXXXXX")).string();
    // mkstemp fills in the six X's in place, so temporary then holds the real name for rename and
    // unlink.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0) {
        return LastError();
    }
    const bool written = ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), data) && ::fsync(fd.Get()) == 0 &&
                         fd.Close() && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        // Read before unlink, which may change errno.
        const std::error_code error = LastError();
        ::unlink(temporary.c_str());
        return error;
    }
    FlushFolder(folder);
    return {};
}

}  // namespace quibblo::platform
