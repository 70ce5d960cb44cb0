#pragma once

#include <chrono>

namespace quibblo::platform {

// The processor time the calling thread has used so far: what a piece of
// work costs on one core, whatever else runs beside it. Windows counts it
// in scheduler ticks, so there a single short piece of work may read as 0.
std::chrono::nanoseconds CurrentThreadCpuTime();

}  // namespace quibblo::platform
