/*
 * Plays files through libcanberra over one context, which the first Play opens and later ones
 * reuse. Play cancels the previous sound, starts the new one and returns while it sounds; a
 * failure leaves its reason in problem_.
 */
#include "shell/sound/SoundPlayer.h"

#include <canberra.h>

#include <cstdint>

namespace quibblo {
namespace {

// The one sound of this player: a new one cancels it by this id.
constexpr std::uint32_t kSoundId = 1;

}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { Disconnect(); }

bool SoundPlayer::Connect() {
    // A context that is kept is one that was opened in full, so nothing is left to do.
    if (context_ != nullptr) {
        return true;
    }
    int result = ca_context_create(&context_);
    if (result == CA_SUCCESS) {
        result = ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Quibblo", CA_PROP_APPLICATION_ID,
                                         "quibblo", nullptr);
    }
    if (result == CA_SUCCESS) {
        result = ca_context_open(context_);
    }
    if (result != CA_SUCCESS) {
        problem_ = std::string("no sound server: ") + ca_strerror(result);
        // Also destroys a context that was created but not opened; left in place, it would make
        // the next Connect return true at once.
        Disconnect();
        return false;
    }
    return true;
}

void SoundPlayer::Disconnect() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
        context_ = nullptr;
    }
}

bool SoundPlayer::Play(const std::string& path) {
    problem_.clear();
    if (!Connect()) {
        return false;
    }
    // Reusing the id does not stop the earlier sound by itself; without the cancel both would be
    // heard.
    ca_context_cancel(context_, kSoundId);
    const int result =
        ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
    if (result == CA_SUCCESS) {
        return true;
    }
    problem_ = path + ": " + ca_strerror(result);
    // A server that went away leaves the connection unusable; the next
    // sound connects again.
    if (result == CA_ERROR_DISCONNECTED || result == CA_ERROR_STATE) {
        Disconnect();
    }
    return false;
}

void SoundPlayer::Stop() {
    if (context_ != nullptr) {
        ca_context_cancel(context_, kSoundId);
    }
}

}  // namespace quibblo
