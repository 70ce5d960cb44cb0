#include <wx/utils.h>

#include "app/DesktopOpener.h"

namespace quibblo {

bool OpenWithDesktop(const std::string& target) {
    // The shell's "open" verb: the default browser for an address, Explorer
    // for a folder.
    return wxLaunchDefaultApplication(wxString::FromUTF8(target));
}

bool OpenFolderWithDesktop(const std::filesystem::path& folder) {
    return wxLaunchDefaultApplication(wxString(folder.wstring()));
}

}  // namespace quibblo
