/*
 * Connects to PipeWire as a video consumer and copies the newest frame of each batch into a
 * LatestFrame. Open() builds a Loop, whose Connect() starts PipeWire's thread and registers the
 * callbacks under that thread's lock. From then on the callbacks run on the loop's thread:
 * OnParamChanged() records the agreed format, OnProcess() picks a buffer and TakeFrame() copies it
 * out. Failures after Connect() has returned show up only through alive_. Teardown stops the
 * thread before it takes the objects apart.
 */
#include "platform/wayland/PipeWireStream.h"

#include <fcntl.h>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace quibblo::platform::wayland {
namespace {

// PipeWire's global state is set up once per process and kept.
void InitialisePipeWire() {
    // A local static is initialised once even when several threads arrive together; the others
    // wait until pw_init() has returned.
    static const bool done = [] {
        pw_init(nullptr, nullptr);
        return true;
    }();
    (void)done;
}

// The raw formats a frame is read in; every compositor offers one of them
// for shared memory.
std::optional<PixelOrder> OrderOf(spa_video_format format) {
    // The fourth byte, padding or alpha, does not affect the colour order, so the x and A variants
    // share a result.
    switch (format) {
        case SPA_VIDEO_FORMAT_BGRx:
        case SPA_VIDEO_FORMAT_BGRA: return PixelOrder::BlueFirst;
        case SPA_VIDEO_FORMAT_RGBx:
        case SPA_VIDEO_FORMAT_RGBA: return PixelOrder::RedFirst;
        default: return std::nullopt;
    }
}

}  // namespace

// Holds the PipeWire objects and the state of the callbacks. The listeners are given this object's
// address and pointers to its hooks and event tables, so it must stay in one place until they are
// removed; hence no copying.
struct PipeWireStream::Loop {
    explicit Loop(PipeWireStream& owner) : stream(owner) {}

    // Also cleans up after a Connect() that failed halfway, so each pointer is checked. The order
    // follows dependence: the stream and the registry need the core, the core needs its context,
    // and the context needs the thread's loop, which therefore goes last.
    ~Loop() {
        if (thread != nullptr) {
            // Stopping joins the loop's thread, which never blocks on the
            // daemon; after that the objects are this thread's alone.
            pw_thread_loop_stop(thread);
        }
        if (pwStream != nullptr) {
            // The hook goes first, because destroying the stream can itself change its state and
            // would call OnStateChanged() during the teardown.
            spa_hook_remove(&streamListener);
            pw_stream_destroy(pwStream);
        }
        if (registry != nullptr) {
            spa_hook_remove(&registryListener);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        }
        if (core != nullptr) {
            spa_hook_remove(&coreListener);
            pw_core_disconnect(core);
        }
        if (context != nullptr) {
            pw_context_destroy(context);
        }
        if (thread != nullptr) {
            pw_thread_loop_destroy(thread);
        }
    }

    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    bool Connect(int remoteFd, std::uint32_t streamNode, std::string& error);

    static void OnCoreError(void* data, std::uint32_t id, int, int, const char*) {
        // Errors about the core itself mean the connection is gone.
        if (id == PW_ID_CORE) {
            static_cast<Loop*>(data)->stream.alive_ = false;
        }
    }

    // The compositor removes the stream's node when it ends the sharing;
    // the stream itself only pauses then.
    static void OnGlobalRemoved(void* data, std::uint32_t id) {
        auto* self = static_cast<Loop*>(data);
        // The registry reports the removal of other objects too, so the id is compared with the
        // one node being received.
        if (id == self->node) {
            self->stream.alive_ = false;
        }
    }

    static void OnStateChanged(void* data, pw_stream_state, pw_stream_state state, const char*) {
        if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) {
            static_cast<Loop*>(data)->stream.alive_ = false;
        }
    }

    static void OnParamChanged(void* data, std::uint32_t id, const spa_pod* param) {
        auto* self = static_cast<Loop*>(data);
        if (param == nullptr || id != SPA_PARAM_Format) {
            return;
        }
        spa_video_info_raw info{};
        std::uint32_t mediaType = 0;
        std::uint32_t mediaSubtype = 0;
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
            mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0 ||
            !OrderOf(info.format)) {
            // Without an order, TakeFrame() drops the buffers until a readable format is agreed.
            self->order.reset();
            return;
        }
        self->order = OrderOf(info.format);
        self->width = static_cast<int>(info.size.width);
        self->height = static_cast<int>(info.size.height);
        // Plain memory the process can read: shared memory or a pointer.
        std::array<std::uint8_t, 256> buffer{};
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        // The data type is a bit mask: MemPtr is 1 and MemFd is 2, which gives 2 | 4 = 6. DMA
        // buffers are left out because the frame is read through a plain pointer. The pod lies
        // inside the local array, which must live until the update call returns.
        const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
        pw_stream_update_params(self->pwStream, &buffers, 1);
    }

    static void OnProcess(void* data) {
        auto* self = static_cast<Loop*>(data);
        // Only the newest of the buffers waiting matters.
        pw_buffer* newest = nullptr;
        // With buffers A, B and C waiting, A and B go straight back and C is kept. Returning the
        // skipped ones matters, as the producer would otherwise run out of buffers.
        while (pw_buffer* next = pw_stream_dequeue_buffer(self->pwStream)) {
            if (newest != nullptr) {
                pw_stream_queue_buffer(self->pwStream, newest);
            }
            newest = next;
        }
        if (newest == nullptr) {
            return;
        }
        self->TakeFrame(*newest->buffer);
        // Given back only after the copy, since the producer may overwrite the memory once the
        // buffer is queued.
        pw_stream_queue_buffer(self->pwStream, newest);
    }

    // Turns the chunk's offset, size and stride into a range inside the mapped memory before the
    // copy. A buffer without an agreed format, mapped data or intact content is skipped, so the
    // newest frame stays as it was.
    void TakeFrame(const spa_buffer& buffer) {
        if (!order || buffer.n_datas < 1) {
            return;
        }
        const spa_data& plane = buffer.datas[0];
        if (plane.data == nullptr || plane.chunk == nullptr || (plane.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0 ||
            plane.chunk->size == 0) {
            return;
        }
        // The offset wraps within the mapping, and a maxsize of 0 is replaced by 1 to avoid
        // dividing by zero. With maxsize 1000, offset 1200 and size 900, reading starts at 200 and
        // available is min(900, 800) = 800.
        const std::size_t offset = plane.chunk->offset % std::max<std::uint32_t>(plane.maxsize, 1);
        const std::size_t available = std::min<std::size_t>(plane.chunk->size, plane.maxsize - offset);
        // Without a positive stride the rows count as tightly packed: a width of 1920 gives 7680
        // bytes.
        const std::size_t stride = plane.chunk->stride > 0 ? static_cast<std::size_t>(plane.chunk->stride)
                                                           : 4 * static_cast<std::size_t>(width);
        stream.frames_.Store(static_cast<const std::uint8_t*>(plane.data) + offset, available, width, height, stride,
                             *order);
    }

    PipeWireStream& stream;
    pw_thread_loop* thread = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* pwStream = nullptr;
    pw_registry* registry = nullptr;
    std::uint32_t node = 0;
    spa_hook coreListener{};
    spa_hook registryListener{};
    // PipeWire keeps pointers to the event tables instead of copying them, so they are members and
    // not locals of Connect().
    pw_registry_events registryEvents{};
    spa_hook streamListener{};
    pw_core_events coreEvents{};
    pw_stream_events streamEvents{};
    // The agreed format; set on the loop's thread only.
    std::optional<PixelOrder> order;
    int width = 0;
    int height = 0;
};

// True means that the connection was requested, not that frames flow: the format and later errors
// arrive through the callbacks. On failure, what was built so far is left to ~Loop(). The
// descriptor belongs to this method from the start, so each exit before it is handed to PipeWire
// closes it.
bool PipeWireStream::Loop::Connect(int remoteFd, std::uint32_t streamNode, std::string& error) {
    InitialisePipeWire();
    thread = pw_thread_loop_new("quibblo-screen", nullptr);
    if (thread == nullptr) {
        if (remoteFd >= 0) {
            close(remoteFd);
        }
        error = "cannot start PipeWire's thread";
        return false;
    }
    context = pw_context_new(pw_thread_loop_get_loop(thread), nullptr, 0);
    if (context == nullptr) {
        if (remoteFd >= 0) {
            close(remoteFd);
        }
        error = "cannot set up PipeWire";
        return false;
    }
    if (pw_thread_loop_start(thread) < 0) {
        if (remoteFd >= 0) {
            close(remoteFd);
        }
        error = "cannot start PipeWire's thread";
        return false;
    }
    // The thread is already running, so the setup holds its lock to keep callbacks away from a
    // half-built object. Each return below unlocks first; otherwise ~Loop() would join a thread
    // that is still waiting for the lock.
    pw_thread_loop_lock(thread);
    core =
        remoteFd >= 0 ? pw_context_connect_fd(context, remoteFd, nullptr, 0) : pw_context_connect(context, nullptr, 0);
    if (core == nullptr) {
        pw_thread_loop_unlock(thread);
        error = std::string("cannot connect to PipeWire: ") + std::strerror(errno);
        return false;
    }
    coreEvents.version = PW_VERSION_CORE_EVENTS;
    coreEvents.error = &Loop::OnCoreError;
    pw_core_add_listener(core, &coreListener, &coreEvents, this);
    // Set before the registry listener is added, because OnGlobalRemoved() compares against it.
    node = streamNode;
    registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
    if (registry != nullptr) {
        registryEvents.version = PW_VERSION_REGISTRY_EVENTS;
        registryEvents.global_remove = &Loop::OnGlobalRemoved;
        pw_registry_add_listener(registry, &registryListener, &registryEvents, this);
    }

    pwStream = pw_stream_new(core, "quibblo-screen",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (pwStream == nullptr) {
        pw_thread_loop_unlock(thread);
        error = "cannot make a PipeWire stream";
        return false;
    }
    streamEvents.version = PW_VERSION_STREAM_EVENTS;
    streamEvents.state_changed = &Loop::OnStateChanged;
    streamEvents.param_changed = &Loop::OnParamChanged;
    streamEvents.process = &Loop::OnProcess;
    pw_stream_add_listener(pwStream, &streamListener, &streamEvents, this);

    std::array<std::uint8_t, 1024> buffer{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    const spa_rectangle defaultSize = SPA_RECTANGLE(1280, 1024);
    const spa_rectangle smallest = SPA_RECTANGLE(1, 1);
    const spa_rectangle largest = SPA_RECTANGLE(16384, 16384);
    const spa_fraction defaultRate = SPA_FRACTION(30, 1);
    const spa_fraction lowestRate = SPA_FRACTION(0, 1);
    const spa_fraction highestRate = SPA_FRACTION(60, 1);
    // The first value of each choice is the preferred one and the others say what is allowed,
    // which is why BGRx appears twice among the five ids. The formats must match those OrderOf()
    // accepts. A lowest rate of 0/1 also admits a source without a fixed rate.
    const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &smallest, &largest),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &lowestRate, &highestRate)));
    // MAP_BUFFERS has PipeWire map the shared memory, which gives TakeFrame() its plane.data. The
    // format pod is read during this call, while its array is still in scope.
    const int connected = pw_stream_connect(
        pwStream, PW_DIRECTION_INPUT, streamNode,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), &format, 1);
    pw_thread_loop_unlock(thread);
    if (connected < 0) {
        // PipeWire returns errors as negative errno values, hence the changed sign.
        error = std::string("cannot connect to the screen's PipeWire stream: ") + std::strerror(-connected);
        return false;
    }
    return true;
}

PipeWireStream::PipeWireStream(LatestFrame& frames) : frames_(frames) {}

// Ends the loop's thread while alive_ and frames_, which its callbacks use, still exist. Defined
// here because Loop is incomplete in the header.
PipeWireStream::~PipeWireStream() { loop_.reset(); }

std::unique_ptr<PipeWireStream> PipeWireStream::Open(int remoteFd, std::uint32_t node, LatestFrame& frames,
                                                     std::string& error) {
    std::unique_ptr<PipeWireStream> stream(new PipeWireStream(frames));
    stream->loop_ = std::make_unique<Loop>(*stream);
    // On failure the stream goes out of scope, and ~Loop() releases whatever Connect() had made.
    if (!stream->loop_->Connect(remoteFd, node, error)) {
        return nullptr;
    }
    return stream;
}

}  // namespace quibblo::platform::wayland
