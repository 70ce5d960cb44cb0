#pragma once

#include "RecordingReporter.h"
#include "platform/x11/X11Desktop.h"

namespace quibblo::bench {

// The capture method as it appears in benchmark names.
inline const char* MethodName(platform::CaptureMethod method) {
    return method == platform::CaptureMethod::SharedMemory ? "SharedMemory" : "GetImage";
}

}  // namespace quibblo::bench
