/*
 * Prints status changes and runs the controller's timers on the calling thread. Each RunTimers
 * call fires at most one timer from the table, so the caller has to keep looping.
 */
#include "tools/quibblo-play/ConsoleView.h"

#include "app/controller/AutomationController.h"
#include "platform/Clock.h"
#include "platform/StopSignal.h"

namespace quibblo::play_tool {

void ConsoleView::SetStatusText(StatusSlot slot, const std::string& text, bool) {
    if (slot != StatusSlot::StatusLine || text == lastStatus_) {
        return;
    }
    lastStatus_ = text;
    out_.PrintLine("status " + text);
}

void ConsoleView::ArmTimer(TimerId timer, std::uint32_t milliseconds) {
    timers_[timer] = Armed{milliseconds, clock_.TickCount()};
}

void ConsoleView::EndTimer(TimerId timer) { timers_.erase(timer); }

void ConsoleView::RunTimers(AutomationController& controller, const platform::StopSignal& quit,
                            std::uint32_t maxWaitMs) {
    const std::uint32_t now = clock_.TickCount();
    std::optional<TimerId> next;
    std::uint32_t wait = maxWaitMs;
    for (const auto& [timer, armed] : timers_) {
        // Unsigned differences stay right when the tick wraps.
        const std::uint32_t elapsed = now - armed.lastTick;
        const std::uint32_t left = elapsed >= armed.period ? 0 : armed.period - elapsed;
        // With a period of 2000, 1950 elapsed and a maximum of 100, wait becomes 50. When no timer
        // falls due within the maximum, next stays empty.
        if (left <= wait) {
            wait = left;
            next = timer;
        }
    }
    if (wait > 0 && !clock_.SleepUnlessStopped(wait, quit)) {
        return;
    }
    if (!next || !timers_.contains(*next)) {
        return;
    }
    // Stamped before the handler, which may end or re-arm this timer; writing afterwards would
    // undo that.
    timers_[*next].lastTick = clock_.TickCount();
    controller.OnTimer(*next);
}

}  // namespace quibblo::play_tool
