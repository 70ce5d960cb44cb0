#include "app/MainWindow.h"

#include <wx/aboutdlg.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

#include "app/BoardView.h"
#include "app/NativeWindowHandle.h"
#include "app/WebAddress.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"
#include "shell/skin/SkinPicture.h"

#ifndef QUIBBLO_VERSION
#define QUIBBLO_VERSION "0"
#endif

namespace quibblo {
namespace {

constexpr int kSkinBitmap = 577;
constexpr int kMainIcon = 128;
constexpr char kTitle[] = "Quibblo 2.0 - Vantor Version";

// Menu commands. wx takes menu ids below 32768 only, so every command's
// menu id is its command number less kMenuIdShift.
constexpr int kMenuIdShift = 30000;
constexpr int kProgramOptions = 32771 - kMenuIdShift;
constexpr int kRequestFeature = 32775 - kMenuIdShift;
constexpr int kAbout = 57664 - kMenuIdShift;
constexpr int kWebsite = 32839 - kMenuIdShift;
constexpr int kInstructions = 32840 - kMenuIdShift;
constexpr int kBugReport = 32842 - kMenuIdShift;

constexpr char kInstructionsPath[] = "/instructions.php";
constexpr char kSupportPath[] = "/contact-support.php";
constexpr char kTickerPath[] = "/tickertext/ticker.txt";

// The dialog base units the skin was drawn for: the template's 8-point font.
constexpr DialogBaseUnits kTemplateUnits{6, 13};

constexpr std::array kTimers{TimerId::TIMER_CYCLE, TimerId::TIMER_CLOCK, TimerId::TIMER_HINT_RETRY,
                             TimerId::TIMER_HINT_HIDE, TimerId::TIMER_HINT_POLL};

wxRect ToWxRect(const platform::Rect& r, int shiftUp = 0) {
    return wxRect(r.left, r.top - shiftUp, r.Width(), r.Height());
}

wxIconBundle MainIcons() {
    wxIconBundle bundle;
    const wxImage icon = ResourceImage(ResourceType::Icon, kMainIcon);
    if (!icon.IsOk()) {
        return bundle;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        wxImage scaled = icon.Scale(size, size, wxIMAGE_QUALITY_HIGH);
        // The corners take the top-left pixel's colour: transparent.
        scaled.SetMaskColour(icon.GetRed(0, 0), icon.GetGreen(0, 0), icon.GetBlue(0, 0));
        wxIcon i;
        i.CopyFromBitmap(wxBitmap(scaled));
        bundle.AddIcon(i);
    }
    return bundle;
}

}  // namespace

MainWindow::MainWindow(platform::Desktop& desktop, platform::Clock& clock, MainWindowStart start)
    : SkinnedWindow(kTitle, kSkinBitmap),
      start_(std::move(start)),
      board_(desktop, clock),
      engine_(board_),
      controller_(board_, engine_, *this, options_),
      startPending_(start_.startWhenGameFound) {
    options_.Load(SettingsFile(start_.settings));
    // No move has been found yet: no arrows until one is.
    board_.ResetHints();
    for (TimerId id : kTimers) {
        timers_[id] = std::make_unique<wxTimer>(this, static_cast<int>(id));
    }
    boardView_ = new BoardView(Surface(), static_cast<int>(ControlId::BoardView), board_, engine_.Screen());
    SetIcons(MainIcons());
    BuildMenuBar();
    LayOut();

    Bind(wxEVT_BUTTON, &MainWindow::OnButton, this);
    Bind(wxEVT_MENU, &MainWindow::OnMenu, this);
    Bind(wxEVT_TIMER, &MainWindow::OnTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            Close();
            return;
        }
        event.Skip();
    });
}

DialogBaseUnits MainWindow::MeasureBaseUnits() const {
    // The mean width of the 52 letters and the line height, as dialog
    // units are measured.
    const wxSize letters = GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters.GetWidth() / 26 + 1) / 2, GetCharHeight()};
}

DialogBaseUnits MainWindow::ChooseFont() {
    // The desktop's sans-serif font at the size whose measures come nearest
    // to the template's font, in quarter points; the layout then uses what
    // it measures.
    wxFont best;
    DialogBaseUnits bestUnits{};
    int bestDistance = 0;
    for (int quarterPoints = 20; quarterPoints <= 48 && (!best.IsOk() || bestDistance > 0); ++quarterPoints) {
        const wxFont font(wxFontInfo(quarterPoints / 4.0).Family(wxFONTFAMILY_SWISS));
        SetFont(font);
        const DialogBaseUnits units = MeasureBaseUnits();
        const int distance = 8 * std::abs(units.charWidth - kTemplateUnits.charWidth) +
                             std::abs(units.charHeight - kTemplateUnits.charHeight);
        if (!best.IsOk() || distance < bestDistance) {
            best = font;
            bestUnits = units;
            bestDistance = distance;
        }
    }
    SetFont(best);
    Surface()->SetFont(best);
    return bestUnits;
}

void MainWindow::LayOut() {
    const DialogBaseUnits units = ChooseFont();
    const wxImage skin = ResourceImage(ResourceType::Bitmap, kSkinBitmap);
    const int skinHeight = skin.IsOk() ? skin.GetHeight() : 288;
    const int lowerBand = skinHeight - SkinnedWindow::kLowerBandTop;

    const MainWindowLayout plain = LayOutMainWindow(units, {}, lowerBand);
    platform::Size extra{};
    const platform::Size skinSize{skin.IsOk() ? skin.GetWidth() : 180, skinHeight};
    if (const auto fitted = ClientSizeForDpi(start_.screenDpi, skinSize)) {
        extra = {fitted->width - plain.client.width, fitted->height - plain.client.height};
    }
    layout_ = LayOutMainWindow(units, extra, lowerBand);
    collapseOffset = layout_.collapseOffset;
    FitSkin(layout_.client.width, layout_.collapseOffset);
    PlaceControls(0);
    SetClientSize(layout_.client.width, layout_.client.height);
}

void MainWindow::PlaceControls(int shift) {
    boardView_->SetSize(ToWxRect(layout_.RectOf(ControlId::BoardView)));
    for (ButtonId id : {ButtonId::Start, ButtonId::ShowHint, ButtonId::PlayHint}) {
        Button(id)->SetSize(ToWxRect(layout_.RectOf(static_cast<ControlId>(id)), shift));
    }
    collapseButton->SetSize(ToWxRect(layout_.RectOf(ControlId::CollapseButton), shift));
}

void MainWindow::BuildMenuBar() {
    auto* optionsMenu = new wxMenu;
    optionsMenu->Append(kProgramOptions, "&Program options...");
    // The options dialog is not part of this program yet; the item shows
    // where it will be.
    optionsMenu->Enable(kProgramOptions, false);
    optionsMenu->AppendSeparator();
    optionsMenu->Append(kRequestFeature, "Request a feature");

    auto* roomsMenu = new wxMenu;
    LoadRoomsMenu(*roomsMenu);

    auto* helpMenu = new wxMenu;
    helpMenu->Append(kAbout, "&About...");
    helpMenu->Append(kWebsite, "&Website");
    helpMenu->Append(kInstructions, "&Instructions");
    helpMenu->AppendSeparator();
    helpMenu->Append(kBugReport, "&Submit a bug report");

    auto* bar = new wxMenuBar;
    bar->Append(optionsMenu, "&Options");
    bar->Append(roomsMenu, "&Rooms");
    bar->Append(helpMenu, "&Help");
    SetMenuBar(bar);
}

void MainWindow::LoadRoomsMenu(wxMenu& rooms) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    SettingsFile(start_.settings).GetSection(settings::kRoomsSection, keys, values);
    rooms_ = RoomItems(keys, values);
    for (const RoomItem& room : rooms_) {
        // Menu texts treat '&' as the mnemonic mark; a room's name shows as written.
        wxString label = wxString::FromUTF8(room.name);
        label.Replace("&", "&&");
        rooms.Append(room.commandId - kMenuIdShift, label);
    }
}

void MainWindow::StartUp() {
    // The menu bar's height is known once the window is on the screen; the
    // client area gets its size again now.
    SetClientSize(layout_.client.width, layout_.client.height);
    engine_.Screen().Finder().SetMainWindow(NativeWindowHandle(*this));
    expanded = 1;
    if (SettingsFile(start_.settings).GetInt(settings::kWindowSection, settings::kExpanded, settings::kDefaultExpanded) ==
        0) {
        ToggleExpanded();
    }
    ApplyOptions();
    engine_.EnsureGameWindow();
    SetStatusText(StatusSlot::StatusLine, board_.statusText.Get(), true);
    controller_.hints.StartPolling();
    if (start_.startTicker) {
        const std::string site = SettingsFile(start_.settings)
                                     .GetString(settings::kVendorSection, settings::kVendorSite,
                                                settings::kDefaultVendorSite);
        ticker_.Init(VendorPage(site, kTickerPath), {"ALL", "DUZOROVI", "PUZZLE", "VANTOR"});
        // The items are for the ticker strip, which is not part of this
        // window yet; the download runs so that its failure text is kept.
        ticker_.Start([](std::vector<TickerEntry>) {});
    }
    StartIfGameFound();
}

void MainWindow::ApplyOptions() {
    options_.PlaySpeed = std::max(options_.PlaySpeed, 200);
    board_.alwaysPlayAgain = options_.AlwaysPlayAgain != 0;
    board_.newGameIfStuck = options_.NewGameIfStuck != 0;
    if (options_.AlwaysHint != 0) {
        board_.showHint = true;
    }
    SetWindowStyleFlag(options_.AlwaysOnTop != 0 ? GetWindowStyleFlag() | wxSTAY_ON_TOP
                                                 : GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
}

void MainWindow::StartIfGameFound() {
    if (!startPending_ || controller_.cycle.Running() || board_.gameWindow.load() == platform::kNoWindow) {
        return;
    }
    startPending_ = false;
    controller_.cycle.ToggleAutomation();
}

void MainWindow::ToggleExpanded() {
    const wxSize client = GetClientSize();
    if (expanded != 0) {
        boardView_->Hide();
        expanded = 0;
        PlaceControls(collapseOffset);
        SetClientSize(client.GetWidth(), client.GetHeight() - collapseOffset);
    } else {
        boardView_->Show();
        expanded = 1;
        PlaceControls(0);
        SetClientSize(client.GetWidth(), client.GetHeight() + collapseOffset);
    }
    SetCollapseButtonLook(expanded != 0);
    SettingsFile(start_.settings).WriteInt(settings::kWindowSection, settings::kExpanded, expanded);
}

void MainWindow::OpenUrl(const std::string& address) {
    if (!IsWebAddress(address)) {
        SetStatusText(StatusSlot::StatusLine, "Not a web address: " + address, true);
        return;
    }
    // The address is one argument of the opener, never a shell command.
    const char* const argv[] = {"xdg-open", address.c_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC) <= 0) {
        SetStatusText(StatusSlot::StatusLine, "Cannot start the web browser", true);
    }
}

BitmapButton* MainWindow::Button(ButtonId button) const {
    switch (button) {
    case ButtonId::Start:
        return startButton;
    case ButtonId::ShowHint:
        return showHintButton;
    case ButtonId::PlayHint:
        return playHintButton;
    }
    return startButton;
}

void MainWindow::EnableButton(ButtonId button, bool enabled) {
    Button(button)->Enable(enabled);
    Button(button)->Refresh(false);
}

void MainWindow::SetButtonText(ButtonId button, const std::string& text) {
    // The faces carry the words; the label is what assistive tools read.
    Button(button)->SetLabel(text);
}

void MainWindow::SetStartButtonLook(bool running) {
    SkinnedWindow::SetStartButtonLook(running);
}

void MainWindow::SetStatusText(StatusSlot slot, const std::string& text, bool repaint) {
    SetStatusLine(static_cast<int>(slot), wxString::FromUTF8(text), repaint);
}

void MainWindow::ArmTimer(TimerId timer, std::uint32_t milliseconds) {
    timers_.at(timer)->Start(static_cast<int>(std::max<std::uint32_t>(milliseconds, 1)), wxTIMER_CONTINUOUS);
}

void MainWindow::EndTimer(TimerId timer) {
    timers_.at(timer)->Stop();
}

void MainWindow::RepaintBoardView() {
    boardView_->Refresh(false);
}

void MainWindow::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
    case static_cast<int>(ButtonId::Start):
        controller_.cycle.ToggleAutomation();
        break;
    case static_cast<int>(ButtonId::ShowHint):
        controller_.hints.ShowHint();
        break;
    case static_cast<int>(ButtonId::PlayHint):
        controller_.hints.PlayHint();
        break;
    case static_cast<int>(ControlId::CollapseButton):
        ToggleExpanded();
        break;
    default:
        event.Skip();
    }
}

void MainWindow::OnMenu(wxCommandEvent& event) {
    const std::string site =
        SettingsFile(start_.settings).GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite);
    switch (event.GetId()) {
    case kAbout: {
        wxAboutDialogInfo info;
        info.SetName("Quibblo");
        info.SetVersion(QUIBBLO_VERSION);
        info.SetDescription("Reads the column-stacking puzzle from the screen,\nshows the best move and plays it.");
        info.SetIcon(MainIcons().GetIcon(64));
        wxAboutBox(info, this);
        return;
    }
    case kWebsite:
        OpenUrl(site);
        return;
    case kInstructions:
        OpenUrl(VendorPage(site, kInstructionsPath));
        return;
    case kBugReport:
    case kRequestFeature:
        OpenUrl(VendorPage(site, kSupportPath));
        return;
    default:
        break;
    }
    if (const auto address = RoomAddress(rooms_, event.GetId() + kMenuIdShift)) {
        OpenUrl(*address);
        return;
    }
    event.Skip();
}

void MainWindow::OnTimer(wxTimerEvent& event) {
    const auto id = static_cast<TimerId>(event.GetId());
    if (timers_.count(id) == 0) {
        event.Skip();
        return;
    }
    controller_.OnTimer(id);
    if (id == TimerId::TIMER_HINT_POLL) {
        StartIfGameFound();
    }
}

void MainWindow::OnClose(wxCloseEvent&) {
    for (auto& [id, timer] : timers_) {
        timer->Stop();
    }
    // The worker plays on the Board, so it ends first; then the ticker's thread.
    controller_.cycle.StopAutomation();
    ticker_.Stop();
    Destroy();
}

}  // namespace quibblo
