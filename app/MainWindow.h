#pragma once

#include <wx/timer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowLayout.h"
#include "app/RoomsMenuItems.h"
#include "app/StatusLineHold.h"
#include "app/controller/AutomationController.h"
#include "app/controller/AutomationEngine.h"
#include "app/controller/ControllerView.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "platform/DisplayDescription.h"
#include "shell/ProgramOptions.h"
#include "shell/SettingsLocation.h"
#include "shell/StatusBarTicker.h"
#include "shell/dialogs/TrayIcon.h"
#include "shell/skin/SkinnedWindow.h"
#include "shell/sound/SoundPlayer.h"

namespace quibblo {

class BoardView;
class TickerStrip;

}  // namespace quibblo

class wxDialog;

namespace quibblo {

// What the program was asked at start.
struct MainWindowStart {
    SettingsLocation settings;
    // Start automatic play once a game is found.
    bool startWhenGameFound = false;
    // Fetch the news ticker (not while Ctrl is held at start).
    bool startTicker = true;
    // The screen's dots per inch.
    int screenDpi = 96;
    // The display, for bug reports.
    platform::DisplayDescription display;
};

// The assistant's window: the mirror of the board, the four picture buttons,
// the status line and the menu bar. It owns the Board, the move executor and
// the controller that plays, and is the controller's view: buttons, status
// texts, timers.
class MainWindow final : public SkinnedWindow, public ControllerView {
public:
    MainWindow(platform::Desktop& desktop, platform::Clock& clock, MainWindowStart start);

    // The start-up steps that need the window on the screen: it is kept out
    // of the game window search, the collapsed state, the first look for the
    // game, the hint poll and the ticker. A start writes nothing to the
    // settings file.
    void StartUp();

    // Ends the program as the close box does. A dialog that is open is closed
    // first, as its Cancel would; the window then closes once the dialog has
    // returned. For stop signals and the tray's Exit.
    void RequestQuit();
    // Shows the window in front of the others, from the tray or minimised
    // too, when another start of the program asks for it.
    void ComeForward();

    // ControllerView
    void EnableButton(ButtonId button, bool enabled) override;
    void SetButtonText(ButtonId button, const std::string& text) override;
    void SetStartButtonLook(bool running) override;
    void SetStatusText(StatusSlot slot, const std::string& text, bool repaint) override;
    void ArmTimer(TimerId timer, std::uint32_t milliseconds) override;
    void EndTimer(TimerId timer) override;
    void RepaintBoardView() override;
    void PlayAlertSound() override;

private:
    DialogBaseUnits MeasureBaseUnits() const;
    DialogBaseUnits ChooseFont();
    void LayOut();
    void PlaceControls(int shift);
    void BuildMenuBar();
    void LoadRoomsMenu(wxMenu& rooms);
    // Puts the options into effect: at start-up (which plays the start-up
    // sound) and after every OK in the options dialog.
    void PlayStartupSound();
    void ApplyOptions(bool startup);
    void ShowOptions();
    void ShowAbout();
    // Runs a dialog of this window modally; after it returns, a quit asked
    // for meanwhile goes ahead.
    int RunModal(wxDialog& dialog);
    // A message box for a failure the user must answer.
    void ShowError(const std::string& text);
    // An error no one asked about: a short status that stays for
    // kNoticeHoldMs, and the whole text on standard error.
    void ShowNotice(const std::string& status, const std::string& detail);
    void RestoreFromTray();
    void OnIconize(wxIconizeEvent& event);
    // Shows or hides the board band; remember writes the choice to the
    // settings (a user's click does, the start does not).
    void SetExpanded(bool expand, bool remember);
    // The window where it was when the program last ended, when that place
    // is still on a screen.
    void RestorePosition();
    void SavePosition();
    void OpenUrl(const std::string& address);
    void SubmitBugReport(const std::string& site);
    void StartIfGameFound();
    void StartTicker();
    BitmapButton* Button(ButtonId button) const;

    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);

    MainWindowStart start_;
    ProgramOptions options_;
    Board board_;
    MoveExecutor executor_;
    BoardEngine engine_;
    AutomationController controller_;
    StatusBarTicker ticker_;
    SoundPlayer sound_;
    std::unique_ptr<TrayIcon> tray_;
    std::map<TimerId, std::unique_ptr<wxTimer>> timers_;
    BoardView* boardView_;
    TickerStrip* tickerStrip_;
    MainWindowLayout layout_{};
    std::vector<RoomItem> rooms_;
    bool startPending_;
    StatusLineHold statusHold_;
    wxTimer noticeTimer_;
    // Modal dialogs of this window open now, and whether a quit waits for them.
    int modalDepth_ = 0;
    bool quitRequested_ = false;
};

}  // namespace quibblo
