#include "platform/ThreadPriority.h"

#include <windows.h>

namespace quibblo::platform {

bool LowerCurrentThreadPriority() {
    // The lowest of the ordinary levels. THREAD_PRIORITY_IDLE would let a
    // busy browser beside it stop the thread altogether.
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST) != 0;
}

}  // namespace quibblo::platform
