/*
 * Maps a name to a non-empty one of ASCII letters, digits, hyphens, dots and underscores, so "a
 * b/c" becomes "a_b_c".
 */
#include "platform/SingleInstance.h"

namespace quibblo::platform {

std::string SingleInstanceSafeName(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        safe += plain ? c : '_';
    }
    return safe.empty() ? "_" : safe;
}

}  // namespace quibblo::platform
