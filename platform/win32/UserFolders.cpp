#include "platform/UserFolders.h"

#include <windows.h>

#include <random>
#include <string>

#include "platform/win32/WideText.h"

namespace quibblo::platform {

namespace {

std::string Environment(const wchar_t* name) {
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return {};
    }
    std::wstring value(length, L'\0');
    const DWORD copied = GetEnvironmentVariableW(name, value.data(), length);
    if (copied == 0 || copied >= length) {
        return {};
    }
    value.resize(copied);
    return win32::Utf8FromWide(value);
}

}  // namespace

std::string HomeFolder() { return Environment(L"USERPROFILE"); }

std::string ConfigHomeFolder() { return Environment(L"APPDATA"); }

std::string DataHomeFolder() { return Environment(L"LOCALAPPDATA"); }

bool MayWriteInFolder(const std::filesystem::path& folder) {
    // Windows decides through the folder's access list, which no attribute
    // shows: the only sure test is to create a file there, which goes away
    // again when its handle is closed.
    std::random_device random;
    const auto probe = folder / (L".quibblo-write-test-" + std::to_wstring(random()));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace quibblo::platform
