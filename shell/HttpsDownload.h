#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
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
    // A PEM file of the certificate authorities to trust instead of the
    // system's; empty for the system's.
    std::string caFile;
};

// The environment variable that names a CA file to trust instead of the
// system's, for a site with a private authority (and the tests' own server).
inline constexpr char kCaFileVariable[] = "QUIBBLO_CA_FILE";

// The CA file named by kCaFileVariable; empty when it is unset.
inline std::string CaFileFromEnvironment() {
    const char* value = std::getenv(kCaFileVariable);
    return value != nullptr ? value : "";
}

// Fetches the address into memory. Nothing when the transfer fails, the
// server answers with an error status, the body exceeds maxBytes, a limit
// is reached, or `cancel` becomes true (checked at least once a second).
std::optional<std::string> DownloadText(const std::string& address, const DownloadLimits& limits,
                                        const std::atomic<bool>& cancel);

}  // namespace quibblo
