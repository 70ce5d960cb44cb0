// The HTTPS download on Windows, through WinHTTP: the same limits as the
// libcurl version on other systems. WinHTTP checks the server's certificate
// and host name unless told otherwise, which this never does, and never
// follows a redirect from HTTPS to plain HTTP.

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win32/WideText.h"
#include "shell/HttpsDownload.h"

namespace quibblo {

namespace {

using platform::win32::WideFromUtf8;

constexpr DWORD kMaxRedirects = 5;
constexpr DWORD kReadChunk = 8192;
constexpr auto kCancelCheckPeriod = std::chrono::milliseconds(100);

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~InternetHandle() { Close(); }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    InternetHandle& operator=(HINTERNET handle) {
        Close();
        handle_ = handle;
        return *this;
    }
    HINTERNET get() const { return handle_; }
    // Closing a handle from another thread ends a call blocked on it.
    void Close() {
        if (const HINTERNET handle = handle_.exchange(nullptr)) {
            WinHttpCloseHandle(handle);
        }
    }

private:
    std::atomic<HINTERNET> handle_;
};

struct Address {
    bool secure = false;
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring pathAndQuery;
};

std::optional<Address> CrackAddress(const std::string& address) {
    std::wstring wide = WideFromUtf8(address);
    if (wide.empty()) {
        return std::nullopt;
    }
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts) || parts.dwHostNameLength == 0) {
        return std::nullopt;
    }
    if (parts.nScheme != INTERNET_SCHEME_HTTPS && parts.nScheme != INTERNET_SCHEME_HTTP) {
        return std::nullopt;
    }
    Address out;
    out.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    out.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    out.port = parts.nPort;
    out.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    out.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (out.pathAndQuery.empty()) {
        out.pathAndQuery = L"/";
    }
    return out;
}

int Milliseconds(long seconds) {
    constexpr long kLargest = 24L * 3600;
    return static_cast<int>((seconds > 0 && seconds < kLargest ? seconds : kLargest) * 1000);
}

// One transfer; its handles may be closed from another thread to end it.
class Transfer {
public:
    Transfer(Address address, const DownloadLimits& limits) : address_(std::move(address)), limits_(limits) {}

    std::optional<std::string> Run() {
        session_ = WinHttpOpen(L"Quibblo", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0);
        if (session_.get() == nullptr || aborted_) {
            return std::nullopt;
        }
        const int connect = Milliseconds(limits_.connectTimeoutSeconds);
        const int total = Milliseconds(limits_.totalTimeoutSeconds);
        WinHttpSetTimeouts(session_.get(), connect, connect, total, total);
        connection_ = WinHttpConnect(session_.get(), address_.host.c_str(), address_.port, 0);
        if (connection_.get() == nullptr) {
            return std::nullopt;
        }
        request_ =
            WinHttpOpenRequest(connection_.get(), L"GET", address_.pathAndQuery.c_str(), nullptr, WINHTTP_NO_REFERER,
                               WINHTTP_DEFAULT_ACCEPT_TYPES, address_.secure ? WINHTTP_FLAG_SECURE : 0);
        // An abort that came while the handles were being opened found
        // nothing to close; it is seen here instead.
        if (request_.get() == nullptr || aborted_) {
            return std::nullopt;
        }
        DWORD redirects = kMaxRedirects;
        WinHttpSetOption(request_.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
        WinHttpSetOption(request_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
        if (!WinHttpSendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            !WinHttpReceiveResponse(request_.get(), nullptr)) {
            return std::nullopt;
        }
        DWORD status = 0;
        DWORD statusSize = sizeof status;
        if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX) ||
            status >= 400) {
            return std::nullopt;
        }
        if (limits_.httpsOnly && !FinalAddressIsSecure()) {
            return std::nullopt;
        }
        return ReadBody();
    }

    void Abort() {
        aborted_ = true;
        request_.Close();
        connection_.Close();
        session_.Close();
    }

private:
    bool FinalAddressIsSecure() {
        DWORD flags = 0;
        DWORD size = sizeof flags;
        // Security flags are only reported for a connection made over TLS.
        return WinHttpQueryOption(request_.get(), WINHTTP_OPTION_SECURITY_FLAGS, &flags, &size) != 0;
    }

    std::optional<std::string> ReadBody() {
        std::string body;
        char chunk[kReadChunk];
        for (;;) {
            DWORD read = 0;
            if (!WinHttpReadData(request_.get(), chunk, sizeof chunk, &read)) {
                return std::nullopt;
            }
            if (read == 0) {
                return body;
            }
            if (body.size() + read > limits_.maxBytes) {
                return std::nullopt;
            }
            body.append(chunk, read);
        }
    }

    Address address_;
    DownloadLimits limits_;
    InternetHandle session_;
    InternetHandle connection_;
    InternetHandle request_;
    std::atomic<bool> aborted_{false};
};

}  // namespace

std::optional<std::string> DownloadText(const std::string& address, const DownloadLimits& limits,
                                        const std::atomic<bool>& cancel) {
    auto parsed = CrackAddress(address);
    if (!parsed || (limits.httpsOnly && !parsed->secure) || cancel.load()) {
        return std::nullopt;
    }
    // The transfer runs on a thread of its own so that this one can end it
    // when cancel is raised or the total time is up: closing its handles
    // makes its blocked call return.
    Transfer transfer(std::move(*parsed), limits);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<std::string> result;
    std::thread worker([&] {
        auto body = transfer.Run();
        std::lock_guard lock(mutex);
        result = std::move(body);
        done = true;
        finished.notify_all();
    });
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds(limits.totalTimeoutSeconds));
    bool abandoned = false;
    {
        std::unique_lock lock(mutex);
        while (!done && !finished.wait_for(lock, kCancelCheckPeriod, [&] { return done; })) {
            if (cancel.load() || std::chrono::steady_clock::now() >= deadline) {
                abandoned = true;
                break;
            }
        }
    }
    if (abandoned) {
        transfer.Abort();
    }
    worker.join();
    if (abandoned) {
        return std::nullopt;
    }
    return result;
}

}  // namespace quibblo
