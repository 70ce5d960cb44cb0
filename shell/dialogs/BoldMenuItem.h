#pragma once

class wxMenuItem;

namespace quibblo {

// Shows a menu item's text in bold, as a menu's default item is shown.
// Does nothing for no item.
void MakeBold(wxMenuItem* item);

}  // namespace quibblo
