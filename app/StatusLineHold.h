#pragma once

#include <optional>
#include <string>

namespace quibblo {

// Keeps a notice (an error the user must be able to read) on the status
// line for a while: the statuses that come meanwhile are kept back, and the
// last of them shows when the hold ends. The owner times the hold.
class StatusLineHold {
public:
    // Starts holding; the notice is what to show now.
    void Hold() { held_ = true; }
    // What to show for an ordinary status now: the text itself, or nothing
    // while a notice is held (the text is then shown when the hold ends).
    std::optional<std::string> Offer(std::string text);
    // Ends the hold: the last status offered meanwhile, if any.
    std::optional<std::string> Release();
    bool Held() const { return held_; }

private:
    bool held_ = false;
    std::optional<std::string> keptBack_;
};

}  // namespace quibblo
