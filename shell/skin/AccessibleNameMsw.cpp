#include "shell/skin/AccessibleName.h"

namespace quibblo {

// Windows' accessibility reads a window's text as its name, and a
// control's SetLabel sets that text: nothing more to do.
void SetAccessibleButtonName(wxWindow&, const wxString&) {}

wxString AccessibleName(const wxWindow& window) { return window.GetLabel(); }

}  // namespace quibblo
