#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace quibblo {

struct DownloadLimits {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    std::size_t maxBytes = 64 * 1024;
    // Only HTTPS with a verified certificate, redirects included. Plain HTTP
    // exists for tests against a loopback server.
    bool httpsOnly = true;
};

// Fetches the address into memory. Nothing when the transfer fails, the
// server answers with an error status, the body exceeds maxBytes, a limit
// is reached, or `cancel` becomes true (checked at least once a second).
std::optional<std::string> DownloadText(const std::string& address, const DownloadLimits& limits,
                                        const std::atomic<bool>& cancel);

}  // namespace quibblo
