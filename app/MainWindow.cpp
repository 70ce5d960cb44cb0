#include "app/MainWindow.h"

#include <wx/display.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
// The generic message box needs the declarations of wx/msgdlg.h first.
#include <wx/generic/msgdlgg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/AboutLinks.h"
#include "app/BoardView.h"
#include "app/BugReport.h"
#include "app/DesktopOpener.h"
#include "app/NativeWindowHandle.h"
#include "app/ReportedSettings.h"
#include "app/TextWrap.h"
#include "app/WebAddress.h"
#include "app/controller/HintCommands.h"
#include "app/controller/ViewRefresh.h"
#include "engine/SearchStrategy.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"
#include "shell/TickerStrip.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/OptionsDialog.h"
#include "shell/skin/SkinPicture.h"

#ifndef QUIBBLO_VERSION
#define QUIBBLO_VERSION "0"
#endif

namespace quibblo {
namespace {

constexpr int kSkinBitmap = 577;
constexpr int kMainIcon = 128;
// Short enough for the title bar of the narrow window.
constexpr char kTitle[] = "Quibblo 2.0";

// Menu commands. wx takes menu ids below 32768 only, so every command's
// menu id is its command number less kMenuIdShift.
constexpr int kMenuIdShift = 30000;
constexpr int kProgramOptions = 32771 - kMenuIdShift;
constexpr int kRequestFeature = 32775 - kMenuIdShift;
constexpr int kAbout = 57664 - kMenuIdShift;
constexpr int kWebsite = 32839 - kMenuIdShift;
constexpr int kInstructions = 32840 - kMenuIdShift;
constexpr int kBugReport = 32842 - kMenuIdShift;

constexpr char kTrayTip[] = "Quibblo";

constexpr char kInstructionsPath[] = "/instructions.php";
constexpr char kSupportPath[] = "/contact-support.php";
constexpr char kTickerPath[] = "/tickertext/ticker.txt";
const wxColour kTickerTextColour(255, 255, 255);
const wxColour kTickerBackColour(255, 0, 0);

// How long an error shown on the status line stays before other statuses.
constexpr int kNoticeHoldMs = 6000;
constexpr int kNoticeTimerId = 4100;

// The dialog base units the skin was drawn for: the template's 8-point font.
constexpr DialogBaseUnits kTemplateUnits{6, 13};

constexpr std::array kTimers{TimerId::TIMER_CYCLE, TimerId::TIMER_CLOCK, TimerId::TIMER_HINT_RETRY,
                             TimerId::TIMER_HINT_HIDE, TimerId::TIMER_HINT_POLL};

wxRect ToWxRect(const platform::Rect& r, int shiftUp = 0) {
    return wxRect(r.left, r.top - shiftUp, r.Width(), r.Height());
}

platform::Rect ToRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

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

// The tray's picture: the main icon at the size trays show best.
wxIcon TrayPicture() { return MainIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER); }

}  // namespace

MainWindow::MainWindow(platform::Desktop& desktop, platform::Clock& clock, MainWindowStart start)
    : SkinnedWindow(kTitle, kSkinBitmap),
      start_(std::move(start)),
      executor_(board_, desktop, clock),
      engine_(board_, executor_),
      controller_(board_, executor_, engine_, *this, options_),
      tray_(std::make_unique<TrayIcon>(*this)),
      startPending_(start_.startWhenGameFound),
      noticeTimer_(this, kNoticeTimerId) {
    options_.Load(SettingsFile(start_.settings));
    // No move has been found yet: no arrows until one is.
    board_.ResetHints();
    for (TimerId id : kTimers) {
        timers_[id] = std::make_unique<wxTimer>(this, static_cast<int>(id));
    }
    boardView_ = new BoardView(Surface(), static_cast<int>(ControlId::BoardView), board_, engine_.Screen());
    tickerStrip_ = new TickerStrip(Surface(), wxRect(), kTickerTextColour, kTickerBackColour);
    SetIcons(MainIcons());
    BuildMenuBar();
    LayOut();
    RestorePosition();

    Bind(wxEVT_BUTTON, &MainWindow::OnButton, this);
    Bind(wxEVT_MENU, &MainWindow::OnMenu, this);
    Bind(wxEVT_TIMER, &MainWindow::OnTimer, this);
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            if (const auto kept = statusHold_.Release()) {
                SetStatusText(StatusSlot::StatusLine, *kept, true);
            }
        },
        kNoticeTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_ICONIZE, &MainWindow::OnIconize, this);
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
    tickerStrip_->SetSize(ToWxRect(layout_.RectOf(ControlId::TickerArea), shift));
}

void MainWindow::BuildMenuBar() {
    auto* optionsMenu = new wxMenu;
    optionsMenu->Append(kProgramOptions, "&Program options...");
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
    if (const auto leftOut = RoomsLeftOutText(keys.size())) {
        rooms.AppendSeparator();
        rooms.Append(wxID_ANY, wxString::FromUTF8(*leftOut))->Enable(false);
    }
}

void MainWindow::StartUp() {
    // The menu bar's height is known once the window is on the screen; the
    // client area gets its size again now.
    SetClientSize(layout_.client.width, layout_.client.height);
    engine_.Screen().Finder().SetMainWindow(NativeWindowHandle(*this));
    const SettingsFile config(start_.settings);
    const SettingsSnapshot settings = config.Read();
    if (!settings.Readable()) {
        ShowNotice("Settings unreadable; defaults in use",
                   "the settings file " + config.Path().string() +
                       " cannot be read (not a regular file, no permission, or larger than " +
                       std::to_string(kMaxSettingsFileBytes) +
                       " bytes); the defaults are in use and it is left as it is");
    }
    expanded = 1;
    if (settings.GetInt(settings::kWindowSection, settings::kExpanded, settings::kDefaultExpanded) == 0) {
        SetExpanded(false, false);
    }
    tray_->Create(TrayPicture(), kTrayTip);
    tray_->SetDefaultItem(TrayIcon::kRestoreId);
    tray_->Hide();
    ApplyOptions(true);
    engine_.EnsureGameWindow();
    SetStatusText(StatusSlot::StatusLine, board_.statusText.Get(), true);
    controller_.hints.StartPolling();
    if (start_.startTicker) {
        StartTicker();
    }
    StartIfGameFound();
}

void MainWindow::StartTicker() {
    const std::string site =
        SettingsFile(start_.settings)
            .GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite);
    DownloadLimits limits;
    limits.caFile = CaFileFromEnvironment();
    ticker_.Init(VendorPage(site, kTickerPath), TickerTags(), limits);
    // The items arrive on the ticker's thread; the strip runs on this one.
    ticker_.Start([this](std::vector<TickerEntry> items) {
        CallAfter([this, items = std::move(items)] {
            tickerStrip_->Run([this, items](int tickCount) { return ticker_.ComposeTickerText(items, tickCount); });
        });
    });
}

void MainWindow::ApplyOptions(bool startup) {
    Raise();
    SetWindowStyleFlag(options_.AlwaysOnTop != 0 ? GetWindowStyleFlag() | wxSTAY_ON_TOP
                                                 : GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
    if (startup) {
        PlayStartupSound();
    }
    board_.alwaysPlayAgain = options_.AlwaysPlayAgain != 0;
    board_.newGameIfStuck = options_.NewGameIfStuck != 0;
    board_.strategy = ParseStrategy(options_.Strategy).value_or(kDefaultStrategy);
    if (startup) {
        board_.showHint = options_.AlwaysHint != 0;
    } else if (options_.AlwaysHint == 0) {
        // A hint on show goes after the usual delay.
        EndTimer(TimerId::TIMER_HINT_HIDE);
        ArmTimer(TimerId::TIMER_HINT_HIDE,
                 static_cast<std::uint32_t>(std::max(board_.bonusPause.load(), 0)) + HintCommands::kHideDelayMs);
    } else {
        board_.showHint = true;
        RefreshView(*this, board_);
    }
    if (options_.MinimizeToTray == 0) {
        tray_->Hide();
        return;
    }
    // A tray host that came after start-up gets the icon now.
    if (!tray_->Enabled()) {
        tray_->Create(TrayPicture(), kTrayTip);
    }
    tray_->Show();
}

void MainWindow::PlayStartupSound() {
    if (options_.PlaySoundStartup2 != 0 && !options_.SoundFile.empty()) {
        sound_.Play(SoundFilePath(options_.SoundFile));
    }
}

// Automatic play that stopped by itself (no move left) is announced with the
// start-up sound, where the user has it switched on.
void MainWindow::PlayAlertSound() { PlayStartupSound(); }

void MainWindow::ShowOptions() {
    SettingsFile config(start_.settings);
    OptionsDialog dialog(this, options_, ReadPlaySpeedScale(config.Read()), sound_);
    if (RunModal(dialog) != wxID_OK) {
        return;
    }
    const ProgramOptions before = options_;
    options_ = dialog.Options();
    ApplyOptions(false);
    if (const SettingsWriteResult saved = options_.Save(config, before); !saved) {
        // The options are in effect; the next start reads the file as it is.
        ShowError("The options are in effect, but they could not be saved:\n" + saved.problem);
    }
}

void MainWindow::ShowAbout() {
    const std::string site =
        SettingsFile(start_.settings)
            .GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite);
    AboutDialog about(this, AboutLinks(site, QUIBBLO_VERSION),
                      [this](const std::string& address) { OpenUrl(address); });
    RunModal(about);
}

int MainWindow::RunModal(wxDialog& dialog) {
    ++modalDepth_;
    const int answer = dialog.ShowModal();
    --modalDepth_;
    if (quitRequested_ && modalDepth_ == 0) {
        // After the handler that opened the dialog has returned.
        CallAfter([this] { Close(true); });
    }
    return answer;
}

void MainWindow::ShowError(const std::string& text) {
    std::fprintf(stderr, "quibblo: %s\n", text.c_str());
    // The generic box is a dialog of this program, which a quit can close;
    // the toolkit's own runs a loop of its own.
    constexpr std::size_t kLineLength = 72;
    wxGenericMessageDialog box(this, wxString::FromUTF8(WrapText(text, kLineLength)), "Quibblo", wxOK | wxICON_ERROR);
    RunModal(box);
}

void MainWindow::ShowNotice(const std::string& status, const std::string& detail) {
    std::fprintf(stderr, "quibblo: %s\n", detail.c_str());
    statusHold_.Release();
    SetStatusText(StatusSlot::StatusLine, status, true);
    statusHold_.Hold();
    noticeTimer_.StartOnce(kNoticeHoldMs);
}

void MainWindow::RequestQuit() {
    quitRequested_ = true;
    if (modalDepth_ == 0) {
        Close(true);
        return;
    }
    // Innermost first: a file chooser over the options dialog, then the dialog.
    const wxWindowList& windows = wxTopLevelWindows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog != nullptr && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
        }
    }
}

void MainWindow::ComeForward() {
    RestoreFromTray();
    RequestUserAttention();
}

void MainWindow::OnIconize(wxIconizeEvent& event) {
    event.Skip();
    // Hidden, the window comes back only through the tray icon; without a
    // tray that shows it, the window stays an ordinary minimised window.
    if (event.IsIconized() && options_.MinimizeToTray != 0 && tray_->InTray()) {
        Hide();
    }
}

void MainWindow::RestoreFromTray() {
    // Not minimised first, so that the window is mapped as a normal window
    // rather than shown minimised and then restored.
    Iconize(false);
    Show();
    Raise();
}

void MainWindow::StartIfGameFound() {
    if (!startPending_ || controller_.cycle.Running() || executor_.placement.gameWindow.load() == platform::kNoWindow) {
        return;
    }
    startPending_ = false;
    controller_.cycle.ToggleAutomation();
}

void MainWindow::SetExpanded(bool expand, bool remember) {
    const wxSize client = GetClientSize();
    if (!expand && expanded != 0) {
        boardView_->Hide();
        expanded = 0;
        PlaceControls(collapseOffset);
        SetClientSize(client.GetWidth(), client.GetHeight() - collapseOffset);
    } else if (expand && expanded == 0) {
        boardView_->Show();
        expanded = 1;
        PlaceControls(0);
        SetClientSize(client.GetWidth(), client.GetHeight() + collapseOffset);
    }
    SetCollapseButtonLook(expanded != 0);
    if (!remember) {
        return;
    }
    if (const SettingsWriteResult saved =
            SettingsFile(start_.settings).WriteInt(settings::kWindowSection, settings::kExpanded, expanded);
        !saved) {
        ShowNotice(expanded != 0 ? "Expanded; not saved" : "Collapsed; not saved",
                   "the window's collapsed state is not saved: " + saved.problem);
    }
}

void MainWindow::RestorePosition() {
    const SettingsSnapshot settings = SettingsFile(start_.settings).Read();
    if (!settings.Has(settings::kWindowSection, settings::kLeft) ||
        !settings.Has(settings::kWindowSection, settings::kTop)) {
        return;
    }
    const wxRect saved(wxPoint(settings.GetInt(settings::kWindowSection, settings::kLeft, 0),
                               settings.GetInt(settings::kWindowSection, settings::kTop, 0)),
                       GetSize());
    // The screen the window was on: the one under its middle, else the one
    // under its top-left corner. It may be gone (a laptop without its second
    // monitor): then the system places the window as at a first start.
    int display = wxDisplay::GetFromPoint(wxPoint(saved.x + saved.width / 2, saved.y + saved.height / 2));
    if (display == wxNOT_FOUND) {
        display = wxDisplay::GetFromPoint(saved.GetTopLeft());
    }
    if (display == wxNOT_FOUND) {
        return;
    }
    const auto place = FitOnScreen({saved.x, saved.y, saved.GetRight() + 1, saved.GetBottom() + 1},
                                   ToRect(wxDisplay(static_cast<unsigned>(display)).GetClientArea()));
    Move(place.left, place.top);
}

void MainWindow::SavePosition() {
    if (IsIconized() || !IsShown()) {
        return;
    }
    const wxPoint position = GetPosition();
    SettingsFile config(start_.settings);
    const SettingsSnapshot settings = config.Read();
    if (settings.Has(settings::kWindowSection, settings::kLeft) &&
        settings.Has(settings::kWindowSection, settings::kTop) &&
        settings.GetInt(settings::kWindowSection, settings::kLeft, 0) == position.x &&
        settings.GetInt(settings::kWindowSection, settings::kTop, 0) == position.y) {
        return;
    }
    for (const auto& [key, value] : {std::pair{settings::kLeft, position.x}, std::pair{settings::kTop, position.y}}) {
        if (const SettingsWriteResult saved = config.WriteInt(settings::kWindowSection, key, value); !saved) {
            std::fprintf(stderr, "quibblo: the window's place is not saved: %s\n", saved.problem.c_str());
            return;
        }
    }
}

void MainWindow::OpenUrl(const std::string& address) {
    if (!IsWebAddress(address)) {
        SetStatusText(StatusSlot::StatusLine, "Not a web address: " + address, true);
        return;
    }
    if (!OpenWithDesktop(address)) {
        SetStatusText(StatusSlot::StatusLine, "Cannot start the web browser", true);
    }
}

void MainWindow::SubmitBugReport(const std::string& site) {
    BugReport report = GatherBugReport(board_, executor_, engine_.Screen());
    report.settings = ReportedSettings(SettingsFile(start_.settings));
    report.version = QUIBBLO_VERSION;
    report.display = start_.display;
    const BugReportWritten written =
        WriteBugReport(report, DefaultBugReportsFolder(), std::chrono::system_clock::now());
    if (!written) {
        ShowError("The bug report could not be written: " + written.problem);
        return;
    }
    OpenFolderWithDesktop(written.folder);
    OpenUrl(VendorPage(site, kSupportPath));
}

BitmapButton* MainWindow::Button(ButtonId button) const {
    switch (button) {
        case ButtonId::Start: return startButton;
        case ButtonId::ShowHint: return showHintButton;
        case ButtonId::PlayHint: return playHintButton;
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

void MainWindow::SetStartButtonLook(bool running) { SkinnedWindow::SetStartButtonLook(running); }

void MainWindow::SetStatusText(StatusSlot slot, const std::string& text, bool repaint) {
    if (slot == StatusSlot::StatusLine) {
        const auto shown = statusHold_.Offer(text);
        if (!shown) {
            return;
        }
    }
    SetStatusLine(static_cast<int>(slot), wxString::FromUTF8(text), repaint);
}

void MainWindow::ArmTimer(TimerId timer, std::uint32_t milliseconds) {
    timers_.at(timer)->Start(static_cast<int>(std::max<std::uint32_t>(milliseconds, 1)), wxTIMER_CONTINUOUS);
}

void MainWindow::EndTimer(TimerId timer) { timers_.at(timer)->Stop(); }

void MainWindow::RepaintBoardView() { boardView_->Refresh(false); }

void MainWindow::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case static_cast<int>(ButtonId::Start): controller_.cycle.ToggleAutomation(); break;
        case static_cast<int>(ButtonId::ShowHint): controller_.hints.ShowHint(); break;
        case static_cast<int>(ButtonId::PlayHint): controller_.hints.PlayHint(); break;
        case static_cast<int>(ControlId::CollapseButton): SetExpanded(expanded == 0, true); break;
        default: event.Skip();
    }
}

void MainWindow::OnMenu(wxCommandEvent& event) {
    const std::string site =
        SettingsFile(start_.settings)
            .GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite);
    switch (event.GetId()) {
        case kProgramOptions: ShowOptions(); return;
        case kAbout: ShowAbout(); return;
        case TrayIcon::kRestoreId: RestoreFromTray(); return;
        case TrayIcon::kExitId: RequestQuit(); return;
        case kWebsite: OpenUrl(site); return;
        case kInstructions: OpenUrl(VendorPage(site, kInstructionsPath)); return;
        case kBugReport: SubmitBugReport(site); return;
        case kRequestFeature: OpenUrl(VendorPage(site, kSupportPath)); return;
        default: break;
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

void MainWindow::OnClose(wxCloseEvent& event) {
    // A close while a dialog of this window is open (the window manager's
    // close box of a window that the dialog disables) waits for the dialog.
    if (modalDepth_ > 0) {
        if (event.CanVeto()) {
            event.Veto();
        }
        RequestQuit();
        return;
    }
    SavePosition();
    for (auto& [id, timer] : timers_) {
        timer->Stop();
    }
    noticeTimer_.Stop();
    // The worker plays on the Board, so it ends first; then the ticker's thread.
    controller_.cycle.StopAutomation();
    ticker_.Stop();
    tray_->Remove();
    Destroy();
}

}  // namespace quibblo
