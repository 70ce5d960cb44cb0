/*
 * Runs one blocking libcurl transfer and collects the body in memory. A Transfer on the stack of
 * DownloadText is the state shared with the two callbacks: KeepBody appends to it and enforces the
 * size limit, CheckCancel looks at the caller's flag. Either can end the transfer early, and then
 * the partial body is dropped and the caller gets nothing.
 */
#include "shell/HttpsDownload.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace quibblo {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes;
    const std::atomic<bool>* cancel;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer. With a limit of 65536
// and 60000 bytes held, a block of 6000 is refused whole, while one of 5536 still fits.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes libcurl abort the transfer.
int CheckCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(userData)->cancel->load() ? 1 : 0;
}

// Global set-up has to come before the first easy handle; call_once makes threads that arrive
// together wait until it is done.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> DownloadText(const std::string& address, const DownloadLimits& limits,
                                        const std::atomic<bool>& cancel) {
    InitialiseCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        return std::nullopt;
    }
    Transfer transfer{{}, limits.maxBytes, &cancel};
    const char* protocols = limits.httpsOnly ? "https" : "https,http";
    CURL* handle = curl.get();
    // The chain stops at the first option libcurl refuses, and then no transfer starts, so none
    // runs without one of its restrictions. CURLOPT_MAXFILESIZE_LARGE rejects a body whose
    // announced size is too large, while KeepBody also covers one that announces none.
    // CURLOPT_NOPROGRESS must be 0 or CheckCancel is not called. CURLOPT_NOSIGNAL keeps libcurl
    // from using signals, which matters with several threads. With a CA file, the directory of
    // system certificates is switched off so that it does not add to the trusted ones.
    const bool configured =
        curl_easy_setopt(handle, CURLOPT_URL, address.c_str()) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes)) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &KeepBody) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CheckCancel) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
        (limits.caFile.empty() || (curl_easy_setopt(handle, CURLOPT_CAINFO, limits.caFile.c_str()) == CURLE_OK &&
                                   curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr) == CURLE_OK));
    if (!configured || curl_easy_perform(handle) != CURLE_OK) {
        return std::nullopt;
    }
    return std::move(transfer.body);
}

}  // namespace quibblo
