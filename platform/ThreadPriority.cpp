#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace quibblo::platform {

bool LowerCurrentThreadPriority() {
    // Nice 19, the weakest share of the processor the ordinary scheduler
    // gives. The idle class would be lower still, but a busy browser next
    // to it would stop it altogether. On Linux a nice value set for a
    // thread id applies to that thread alone.
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19) == 0;
}

}  // namespace quibblo::platform
