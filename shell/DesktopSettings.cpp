/*
 * Builds the desktop request from one snapshot of the settings and leaves in it a callback that
 * writes a later restore token back to the same settings.
 */
#include "shell/DesktopSettings.h"

#include <cstdio>

#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"

namespace quibblo {

platform::DesktopRequest DesktopRequestFromSettings(const SettingsLocation& settings,
                                                    std::optional<platform::DesktopBackend> commandLine, bool input) {
    const SettingsSnapshot file = SettingsFile(settings).Read();
    platform::DesktopRequest request;
    request.input = input;
    // The setting is read and parsed even when the command line names a backend, since value_or
    // evaluates its argument first; the command line still wins.
    request.backend = commandLine.value_or(
        platform::ParseDesktopBackend(file.GetString(settings::kOptionsSection, settings::kDesktopBackend, "auto"))
            .value_or(platform::DesktopBackend::Automatic));
    request.restoreToken = file.GetString(settings::kScreenCastSection, settings::kRestoreToken, "");
    // The location is captured by copy, so the callback stays usable after the caller's reference
    // has gone. A failed write is only reported on stderr.
    request.keepRestoreToken = [settings](const std::string& token) {
        SettingsFile store(settings);
        if (const auto written = store.WriteString(settings::kScreenCastSection, settings::kRestoreToken, token);
            !written) {
            std::fprintf(stderr, "quibblo: the screen sharing cannot be remembered: %s\n", written.problem.c_str());
        }
    };
    return request;
}

}  // namespace quibblo
