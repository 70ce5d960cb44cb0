#pragma once

namespace quibblo::platform {

// Puts the calling thread at the lowest priority an unprivileged thread can
// take in the ordinary scheduler, so that other programs and the user
// interface go first. False when the system refused.
bool LowerCurrentThreadPriority();

}  // namespace quibblo::platform
