#pragma once

#include <cstdint>
#include <string>

namespace quibblo {

// The main window's timers, by their window timer ids.
enum class TimerId {
    TIMER_CYCLE = 1000,       // 200 ms while automatic play runs: supervises the worker
    TIMER_CLOCK = 2000,       // 1 s while automatic play runs: elapsed time and play-time limit
    TIMER_HINT_RETRY = 3000,  // after Play Hint: looks for the next hint
    TIMER_HINT_HIDE = 4001,   // hides a hint shown on request
    TIMER_HINT_POLL = 4002,   // every 2 s: re-reads the game while automatic play is off
};

// The main window's buttons the controller enables or relabels.
enum class ButtonId {
    Start = 1004,
    ShowHint = 1011,
    PlayHint = 1012,
};

// The two status slots of the main window.
enum class StatusSlot {
    StatusLine = 0,
    ElapsedTime = 1,
};

// What the controller asks of the main window. Every call comes from the
// user-interface thread. Arming a timer that is armed already replaces it.
class ControllerView {
public:
    virtual ~ControllerView() = default;

    virtual void EnableButton(ButtonId button, bool enabled) = 0;
    virtual void SetButtonText(ButtonId button, const std::string& text) = 0;
    // The START or the STOP faces of the start button.
    virtual void SetStartButtonLook(bool running) = 0;
    virtual void SetStatusText(StatusSlot slot, const std::string& text, bool repaint) = 0;
    virtual void ArmTimer(TimerId timer, std::uint32_t milliseconds) = 0;
    virtual void EndTimer(TimerId timer) = 0;
    // Repaints the mirror view of the board, when it exists.
    virtual void RepaintBoardView() = 0;
    // Draws the user's attention when automatic play stops by itself
    // without being asked (the start-up sound, where the window has one).
    virtual void PlayAlertSound() {}
};

}  // namespace quibblo
