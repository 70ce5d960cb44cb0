/*
 * Keeps a tray icon and turns its double click and menu choices into menu events for the target
 * window. Two flags carry the state: `enabled_` says that Create succeeded and Remove has not run
 * since, `hidden_` that the icon is out for now. Both ways of choosing a command end in
 * SendCommand. The target is held by reference and must outlive this object.
 */
#include "shell/dialogs/TrayIcon.h"

#include <wx/menu.h>

#include "shell/dialogs/BoldMenuItem.h"
#include "shell/dialogs/MenuCommand.h"

namespace quibblo {

TrayIcon::TrayIcon(wxWindow& target) : target_(target) {
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { SendDefaultCommand(); });
#ifdef __WXGTK__
    // GTK's tray icon reports a click as the icon's activation, which is
    // what a double click is elsewhere.
    Bind(wxEVT_TASKBAR_LEFT_DOWN, [this](wxTaskBarIconEvent&) { SendDefaultCommand(); });
#endif
}

TrayIcon::~TrayIcon() { Remove(); }

bool TrayIcon::Create(const wxIcon& icon, const wxString& tooltip) {
    // Kept because Show has to install the icon again after Hide has removed it.
    icon_ = icon;
    tooltip_ = tooltip;
    enabled_ = IsAvailable() && SetIcon(icon_, tooltip_);
    hidden_ = false;
    return enabled_;
}

void TrayIcon::Show() {
    if (enabled_ && hidden_) {
        // If the icon cannot be put back, it still counts as hidden, so a later Show tries again.
        hidden_ = !SetIcon(icon_, tooltip_);
    }
}

void TrayIcon::Hide() {
    if (enabled_ && !hidden_) {
        RemoveIcon();
        hidden_ = true;
    }
}

void TrayIcon::Remove() {
    if (enabled_) {
        RemoveIcon();
        enabled_ = false;
    }
}

bool TrayIcon::SetDefaultItem(int commandId) {
    defaultItem_ = commandId;
    return commandId == kRestoreId || commandId == kExitId;
}

bool TrayIcon::InTray() const { return enabled_ && !hidden_ && IsIconInstalled() && IsAvailable(); }

wxMenu* TrayIcon::CreatePopupMenu() {
    auto* menu = new wxMenu;
    wxMenuItem* restore = menu->Append(kRestoreId, "&Restore");
    menu->AppendSeparator();
    wxMenuItem* exit = menu->Append(kExitId, "&Exit");
    // A default that is neither command gives a null item, and then nothing is bold.
    MakeBold(defaultItem_ == kRestoreId ? restore : defaultItem_ == kExitId ? exit : nullptr);
    for (wxMenuItem* item : {restore, exit}) {
        OnMenuItemChosen(*menu, *item, [this, id = item->GetId()] { SendCommand(id); });
    }
    // The caller owns the menu; wxTaskBarIcon deletes it after showing it.
    return menu;
}

void TrayIcon::SendDefaultCommand() {
    if (!enabled_) {
        return;
    }
    // A hidden window is left to the command: raising it would map it
    // behind the window manager's back, still minimised.
    if (target_.IsShown()) {
        target_.Raise();
    }
    SendCommand(defaultItem_);
}

// ProcessEvent runs the target's handler at once, before this returns.
void TrayIcon::SendCommand(int commandId) {
    wxCommandEvent command(wxEVT_MENU, commandId);
    command.SetEventObject(&target_);
    target_.GetEventHandler()->ProcessEvent(command);
}

}  // namespace quibblo
