/*
 * Routes each expired timer to the member that handles it: two supervise automatic play through
 * cycle, the other three drive hints.
 */
#include "app/controller/AutomationController.h"

namespace quibblo {

void AutomationController::OnTimer(TimerId timer) {
    switch (timer) {
        case TimerId::TIMER_CYCLE: cycle.OnCycleTimer(); break;
        case TimerId::TIMER_CLOCK: cycle.OnClockTimer(); break;
        case TimerId::TIMER_HINT_RETRY: hints.OnHintRetryTimer(); break;
        case TimerId::TIMER_HINT_HIDE: hints.OnHintHideTimer(); break;
        case TimerId::TIMER_HINT_POLL: hints.OnHintPollTimer(); break;
    }
}

}  // namespace quibblo
