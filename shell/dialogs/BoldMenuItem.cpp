#include "shell/dialogs/BoldMenuItem.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace quibblo {

void MakeBold(wxMenuItem* item) {
    if (item == nullptr) {
        return;
    }
#ifdef __WXGTK__
    // wxGTK has no font for menu items; the item's own GTK label takes the
    // text as markup instead, with the mnemonic mark written GTK's way.
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* label = widget != nullptr ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (label == nullptr || !GTK_IS_LABEL(label)) {
        return;
    }
    wxString text = item->GetItemLabel();
    text.Replace("_", "__");
    text.Replace("&", "_");
    gchar* escaped = g_markup_escape_text(text.utf8_str(), -1);
    const std::string markup = std::string("<b>") + escaped + "</b>";
    g_free(escaped);
    gtk_label_set_markup_with_mnemonic(GTK_LABEL(label), markup.c_str());
#else
    wxFont bold = item->GetFont();
    bold.MakeBold();
    item->SetFont(bold);
#endif
}

}  // namespace quibblo
