#pragma once

#include <wx/icon.h>
#include <wx/taskbar.h>

namespace quibblo {

// The program's icon in the desktop's notification area (the tray), with a
// tooltip and a small menu: "&Restore" (the default item, in bold), a
// separator and "&Exit". Its commands reach the target window as menu
// events with the ids below, also while a modal dialog is open; a double click on the icon raises the target
// and sends it the default item's command.
//
// Until Create succeeds, and after Remove, every operation does nothing.
class TrayIcon final : public wxTaskBarIcon {
public:
    // Menu ids of the two commands: their command numbers less 30000, as
    // the main window numbers its menu items.
    static constexpr int kRestoreId = 61728 - 30000;
    static constexpr int kExitId = 57665 - 30000;

    explicit TrayIcon(wxWindow& target);
    ~TrayIcon() override;

    // Puts the icon into the tray; false when the desktop has no tray (no
    // tray host answers) or the icon cannot be added.
    bool Create(const wxIcon& icon, const wxString& tooltip);
    // Puts the icon back after Hide; does nothing unless hidden.
    void Show();
    // Takes the icon out of the tray until Show.
    void Hide();
    // Takes the icon out for good.
    void Remove();
    // The command a double click sends, shown in bold in the menu; false
    // when it is not one of the menu's commands (the choice is kept).
    bool SetDefaultItem(int commandId);

    bool Enabled() const { return enabled_; }
    bool Hidden() const { return hidden_; }
    // Whether the icon is in a tray that a tray host shows now: the window
    // can then be hidden and brought back with the icon.
    bool InTray() const;

    // The right-click menu, as the tray shows it.
    wxMenu* CreatePopupMenu() override;
    // The double click's effect: raise the target, send the default command.
    void SendDefaultCommand();

private:
    void SendCommand(int commandId);

    wxWindow& target_;
    wxIcon icon_;
    wxString tooltip_;
    bool enabled_ = false;
    bool hidden_ = false;
    int defaultItem_ = kRestoreId;
};

}  // namespace quibblo
