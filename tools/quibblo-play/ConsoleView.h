#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/controller/ControllerView.h"
#include "tools/quibblo-play/ConsoleOutput.h"

namespace quibblo {
class AutomationController;
namespace platform {
class Clock;
class StopSignal;
}  // namespace platform
}  // namespace quibblo

namespace quibblo::play_tool {

// The main window as a console program has it: the status line becomes a
// "status <text>" line whenever its text changes, and the window timers
// become a table that RunTimers serves on the calling thread. The buttons,
// the elapsed time and the board view have nothing to show here.
class ConsoleView final : public ControllerView {
public:
    ConsoleView(ConsoleOutput& out, platform::Clock& clock) : out_(out), clock_(clock) {}

    void EnableButton(ButtonId, bool) override {}
    void SetButtonText(ButtonId, const std::string&) override {}
    void SetStartButtonLook(bool) override {}
    void SetStatusText(StatusSlot slot, const std::string& text, bool repaint) override;
    void ArmTimer(TimerId timer, std::uint32_t milliseconds) override;
    void EndTimer(TimerId timer) override;
    void RepaintBoardView() override {}

    // Waits, for at most maxWaitMs or until quit is raised, for the first
    // timer due and runs its handler. Periodic like a window timer: a timer
    // runs again one period after it ran until it is ended.
    void RunTimers(AutomationController& controller, const platform::StopSignal& quit, std::uint32_t maxWaitMs);

private:
    struct Armed {
        std::uint32_t period;
        std::uint32_t lastTick;  // when it was armed or last ran
    };

    ConsoleOutput& out_;
    platform::Clock& clock_;
    std::optional<std::string> lastStatus_;
    std::map<TimerId, Armed> timers_;
};

}  // namespace quibblo::play_tool
