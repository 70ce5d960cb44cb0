#pragma once

#include <functional>

class wxMenu;
class wxMenuItem;

namespace quibblo {

// Calls command when the user chooses the menu's item, also while a modal
// dialog of the program is open. (wxGTK drops the commands of every menu
// that does not belong to a dialog while one is open: the tray menu's Exit
// would be lost.) The call comes on the user-interface thread, while the
// menu is still up; the menu must outlive the choice.
void OnMenuItemChosen(wxMenu& menu, wxMenuItem& item, std::function<void()> command);

}  // namespace quibblo
