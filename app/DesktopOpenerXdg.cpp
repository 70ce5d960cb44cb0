/*
 * Starts xdg-open through wxExecute without waiting for it, so true means that the process
 * started, not that the target was opened.
 */
#include <wx/utils.h>

#include "app/DesktopOpener.h"

namespace quibblo {

bool OpenWithDesktop(const std::string& target) {
    const char* const argv[] = {"xdg-open", target.c_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

bool OpenFolderWithDesktop(const std::filesystem::path& folder) { return OpenWithDesktop(folder.native()); }

}  // namespace quibblo
