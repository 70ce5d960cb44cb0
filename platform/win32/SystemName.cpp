/*
 * Builds the name from what ntdll reports at run time, leaving out each part that cannot be found,
 * so there is always at least the bare name.
 */
#include "platform/win32/SystemName.h"

#include <windows.h>

namespace quibblo::platform::win32 {

std::string SystemName() {
    std::string name = "Microsoft Windows";
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) {
        return name;
    }
    // RtlGetVersion tells the true version; GetVersionEx answers what the
    // program's manifest claims to know.
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    using GetWineVersion = const char*(CDECL*)();
    // Looked up by name, so the program needs no import for it; a missing function gives null.
    const auto getVersion =
        reinterpret_cast<GetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // The size must be set before the call, and 0 means success here, unlike in most Windows
    // functions.
    if (getVersion != nullptr && getVersion(&version) == 0) {
        name += " " + std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) + "." +
                std::to_string(version.dwBuildNumber);
    }
    const auto getWineVersion =
        reinterpret_cast<GetWineVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    // Only Wine's ntdll exports this function, so finding it is the test for Wine.
    if (getWineVersion != nullptr) {
        name += std::string(" (Wine ") + getWineVersion() + ")";
    }
    return name;
}

}  // namespace quibblo::platform::win32
