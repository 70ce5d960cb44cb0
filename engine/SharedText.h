#pragma once

#include <mutex>
#include <string>
#include <utility>

namespace quibblo {

// A string written by one thread and read by another (the status line).
class SharedText {
public:
    explicit SharedText(std::string initial) : text_(std::move(initial)) {}

    void Set(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }

    std::string Get() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace quibblo
