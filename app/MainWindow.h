#pragma once

#include <wx/timer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowLayout.h"
#include "app/RoomsMenuItems.h"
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
    // game, the hint poll and the ticker.
    void StartUp();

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
    void RestoreFromTray();
    void OnIconize(wxIconizeEvent& event);
    void ToggleExpanded();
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
};

}  // namespace quibblo
