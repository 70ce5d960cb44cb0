// The tray icon with a tray host from Debian (trayer) on the test's X
// server, and without one.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"
#include "shell/dialogs/TrayIcon.h"

namespace quibblo {
namespace {

using testing::ChildProcess;

// A window that notes the menu commands it receives.
class CommandTarget final : public wxFrame {
public:
    CommandTarget() : wxFrame(nullptr, wxID_ANY, "target") {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    }
    std::vector<int> commands;
};

wxIcon TestIcon() {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 40, 110, 220);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Lets the toolkit handle what the X server sent until the condition holds.
bool PumpUntil(const std::function<bool()>& condition) {
    return testing::TestClient::WaitUntil(
        [&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            wxTheApp->ProcessPendingEvents();
            return condition();
        },
        std::chrono::seconds(10));
}

// The label GTK shows for a menu item, with its markup.
std::string ItemMarkup(wxMenuItem* item) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item->GetMenuItem()));
    return gtk_label_get_label(GTK_LABEL(label));
}

class TrayIconTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The tray's windows are let go before the host ends: GTK's tray
        // code ends the program on the X error if the host's windows vanish
        // under an icon still embedded.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
        trayHost_.reset();
        target_->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    void StartTrayHost() {
        trayHost_ = ChildProcess::Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                         "--height", "24", "--SetDockType", "true"});
        ASSERT_NE(trayHost_, nullptr) << "trayer cannot be started";
        ASSERT_TRUE(PumpUntil([] { return wxTaskBarIcon::IsAvailable(); })) << "trayer did not take the tray";
    }

    CommandTarget* target_ = new CommandTarget;
    std::unique_ptr<ChildProcess> trayHost_;
};

TEST_F(TrayIconTest, WithoutATrayHostNothingIsCreatedAndNothingHappens) {
    ASSERT_FALSE(wxTaskBarIcon::IsAvailable());
    TrayIcon tray(*target_);
    EXPECT_FALSE(tray.Create(TestIcon(), "Quibblo"));
    EXPECT_FALSE(tray.Enabled());
    tray.Show();
    tray.Hide();
    EXPECT_FALSE(tray.Hidden());
    EXPECT_FALSE(tray.InTray());
    tray.SendDefaultCommand();
    EXPECT_TRUE(target_->commands.empty());
}

TEST_F(TrayIconTest, ShowsHidesAndRemovesTheIconInATrayHost) {
    StartTrayHost();
    TrayIcon tray(*target_);
    ASSERT_TRUE(tray.Create(TestIcon(), "Quibblo"));
    EXPECT_TRUE(tray.InTray());
    tray.Hide();
    EXPECT_TRUE(tray.Hidden());
    EXPECT_FALSE(tray.InTray());
    tray.Hide();
    EXPECT_TRUE(tray.Hidden());
    tray.Show();
    tray.Show();
    EXPECT_FALSE(tray.Hidden());
    EXPECT_TRUE(tray.InTray());
    tray.Remove();
    EXPECT_FALSE(tray.Enabled());
    tray.Show();
    EXPECT_FALSE(tray.InTray());
}

TEST_F(TrayIconTest, TheMenuShowsRestoreInBoldAndItsCommandsReachTheWindow) {
    StartTrayHost();
    TrayIcon tray(*target_);
    ASSERT_TRUE(tray.Create(TestIcon(), "Quibblo"));
    EXPECT_TRUE(tray.SetDefaultItem(TrayIcon::kRestoreId));
    std::unique_ptr<wxMenu> menu(tray.CreatePopupMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    wxMenuItem* restore = menu->FindItemByPosition(0);
    wxMenuItem* exit = menu->FindItemByPosition(2);
    EXPECT_EQ(restore->GetId(), TrayIcon::kRestoreId);
    EXPECT_EQ(restore->GetItemLabel(), "&Restore");
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(exit->GetId(), TrayIcon::kExitId);
    EXPECT_EQ(exit->GetItemLabel(), "&Exit");
    EXPECT_EQ(ItemMarkup(restore), "<b>_Restore</b>");
    EXPECT_EQ(ItemMarkup(exit), "_Exit");

    // A command chosen in the menu (as GTK reports it), and the double
    // click's default command.
    gtk_menu_item_activate(GTK_MENU_ITEM(exit->GetMenuItem()));
    wxTaskBarIconEvent doubleClick(wxEVT_TASKBAR_LEFT_DCLICK, &tray);
    tray.ProcessEvent(doubleClick);
    EXPECT_EQ(target_->commands, (std::vector<int>{TrayIcon::kExitId, TrayIcon::kRestoreId}));
}

TEST_F(TrayIconTest, AnotherDefaultItemTurnsBoldInstead) {
    TrayIcon tray(*target_);
    EXPECT_TRUE(tray.SetDefaultItem(TrayIcon::kExitId));
    std::unique_ptr<wxMenu> menu(tray.CreatePopupMenu());
    EXPECT_EQ(ItemMarkup(menu->FindItemByPosition(0)), "_Restore");
    EXPECT_EQ(ItemMarkup(menu->FindItemByPosition(2)), "<b>_Exit</b>");
    EXPECT_FALSE(tray.SetDefaultItem(12345));
}

}  // namespace
}  // namespace quibblo
