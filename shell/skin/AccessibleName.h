#pragma once

#include <wx/window.h>

namespace quibblo {

// Gives a window drawn by the program itself the name and role of a push
// button for assistive tools (screen readers, voice control). Under GTK the
// toolkit's accessible object of the window gets them; under Windows the
// window's text, which SetLabel sets, is already its accessible name.
void SetAccessibleButtonName(wxWindow& window, const wxString& name);

// The accessible name assistive tools read for the window; empty when it
// has none or the toolkit gives none.
wxString AccessibleName(const wxWindow& window);

}  // namespace quibblo
