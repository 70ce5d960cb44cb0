#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/wayland/LatestFrame.h"

namespace quibblo::platform::wayland {

// Receives the frames of one screen-cast stream from PipeWire, on a thread
// of its own, into a LatestFrame: 32-bit pixels in shared memory, which
// the compositor sends whenever the screen changed. Nothing here waits for
// the compositor or the PipeWire daemon, so a stream that died or hangs
// never holds up its owner.
class PipeWireStream {
public:
    // Connects to the PipeWire remote `remoteFd` (taken over, also on
    // failure; -1: the user's own PipeWire daemon) and to the stream's node.
    // Null, with the reason in error, when PipeWire cannot be reached.
    static std::unique_ptr<PipeWireStream> Open(int remoteFd, std::uint32_t node, LatestFrame& frames,
                                                std::string& error);
    ~PipeWireStream();
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    // False once the stream has ended or failed: the compositor stopped it,
    // the connection to PipeWire broke, or no format could be agreed.
    bool Alive() const { return alive_.load(); }

private:
    struct Loop;
    PipeWireStream(LatestFrame& frames);

    LatestFrame& frames_;
    std::atomic<bool> alive_{true};
    std::unique_ptr<Loop> loop_;
};

}  // namespace quibblo::platform::wayland
