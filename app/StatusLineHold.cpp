/*
 * Only while held_ is set does Offer store a text, each one overwriting the last.
 */
#include "app/StatusLineHold.h"

namespace quibblo {

std::optional<std::string> StatusLineHold::Offer(std::string text) {
    if (!held_) {
        return text;
    }
    keptBack_ = std::move(text);
    return std::nullopt;
}

std::optional<std::string> StatusLineHold::Release() {
    held_ = false;
    auto shown = std::move(keptBack_);
    // A moved-from optional still counts as filled, so without this reset the next Release would
    // return a stale status.
    keptBack_.reset();
    return shown;
}

}  // namespace quibblo
