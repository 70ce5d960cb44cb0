/*
 * Ties a callback to a menu item in one of two ways. With wxGTK it is connected to the "activate"
 * signal of the item's widget; elsewhere it is a wxEVT_MENU handler on the menu, picked by the
 * item's id.
 */
#include "shell/dialogs/MenuCommand.h"

#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace quibblo {

#ifdef __WXGTK__
namespace {

using Command = std::function<void()>;

void RunCommand(GtkWidget*, gpointer command) { (*static_cast<Command*>(command))(); }

void DeleteCommand(gpointer command, GClosure*) { delete static_cast<Command*>(command); }

}  // namespace

void OnMenuItemChosen(wxMenu&, wxMenuItem& item, std::function<void()> command) {
    // GTK's own signal of the item, which comes whatever wx would let through.
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr) {
        return;
    }
    // The connection owns the heap copy: GTK calls DeleteCommand when the signal is disconnected,
    // as happens when the item is destroyed.
    g_signal_connect_data(widget, "activate", G_CALLBACK(RunCommand), new Command(std::move(command)), DeleteCommand,
                          GConnectFlags{});
}
#else
void OnMenuItemChosen(wxMenu& menu, wxMenuItem& item, std::function<void()> command) {
    menu.Bind(
        wxEVT_MENU, [command = std::move(command)](wxCommandEvent&) { command(); }, item.GetId());
}
#endif

}  // namespace quibblo
