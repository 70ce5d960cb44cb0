/*
 * Replaces a file's content by writing a new file beside it and renaming that over the target, so
 * a reader finds the old content or the new, not half of each. Refusals come first: a target that
 * is a folder, a device, read-only or closed to writing is left alone, while a missing one is
 * simply created. The folder must be on the target's volume, because the rename may not fall back
 * to copying. Once the new file exists, a failure removes it again and reports the first error.
 */
#include "platform/FileReplacement.h"

#include <windows.h>

#include <random>
#include <string>

namespace quibblo::platform {

namespace {

// Must be read straight after the call that failed, before another system call overwrites the
// code.
std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

std::string RandomLettersAndDigits(std::size_t count) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // The array's size counts the closing zero: 62 characters make 63 bytes, so the last index is
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += kAlphabet[pick(random)];
    }
    return out;
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // The handle is forgotten before it is closed, so a second Close, or the destructor after it,
    // does nothing and counts as success.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        // WriteFile counts in 32 bits, so larger data goes in pieces: 2.5 GiB is written as 1, 1
        // and 0.5 GiB.
        const DWORD chunk = data.size() > 1U << 30 ? 1U << 30 : static_cast<DWORD>(data.size());
        DWORD written = 0;
        if (!WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::error_code ReplaceThroughNewFile(const std::filesystem::path& target, const std::filesystem::path& folder,
                                      const std::string& prefix, std::string_view data) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
            return std::make_error_code(std::errc::not_supported);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return std::make_error_code(std::errc::permission_denied);
        }
        // The access list may forbid writing where no attribute shows it.
        FileHandle probe(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        // The probe changes nothing and closes at the end of this block; held any longer, it would
        // block the rename, as it does not share deletion.
        if (!probe.Valid()) {
            return LastError();
        }
    }

    // A new file inherits the folder's access list, as the target did.
    std::filesystem::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / (prefix + RandomLettersAndDigits(6));
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return LastError();
        }
    }
    if (created == INVALID_HANDLE_VALUE) {
        return std::make_error_code(std::errc::file_exists);
    }
    FileHandle file(created);
    // The order matters: the data is flushed to disk before the name points at it, and the file,
    // opened without sharing, must be closed before it can be renamed.
    const bool written =
        WriteAll(file.Get(), data) && FlushFileBuffers(file.Get()) != 0 && file.Close() &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!written) {
        // The error is kept before the clean-up calls can change it, and the file is closed
        // because an open one could not be deleted.
        const std::error_code error = LastError();
        file.Close();
        DeleteFileW(temporary.c_str());
        return error;
    }
    return {};
}

}  // namespace quibblo::platform
