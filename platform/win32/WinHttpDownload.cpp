// The HTTPS download on Windows, through WinHTTP in its asynchronous mode:
// the same limits as the libcurl version on other systems. Each step of the
// transfer is started from the calling thread and its end awaited in short
// slices, so that a cancel or the total time limit ends the transfer even
// when the server has gone silent: closing the request's handle ends the step
// under way. (A blocking call would not do: closing a handle from another
// thread does not end it everywhere, under Wine for one.) WinHTTP checks the
// server's certificate and host name and never follows a redirect from HTTPS
// to plain HTTP. With a CA file, the certificate's authority is checked here
// against the file instead of the system's (everything else still by
// WinHTTP) once the answer's headers are in, before anything of the answer
// is used; no redirect is followed then, so that the server checked is the
// one that answers.

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/win32/TrustedCertificates.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WinHttpRequestEvents.h"
#include "shell/HttpsDownload.h"

namespace quibblo {

namespace {

using platform::win32::TrustedCertificates;
using platform::win32::WideFromUtf8;
using platform::win32::WinHttpRequestEvents;

constexpr DWORD kMaxRedirects = 5;
constexpr auto kCancelCheckPeriod = std::chrono::milliseconds(100);
constexpr auto kClosingWait = std::chrono::milliseconds(1000);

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
    void Close() {
        if (handle_ != nullptr) {
            WinHttpCloseHandle(handle_);
            handle_ = nullptr;
        }
    }

private:
    HINTERNET handle_;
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

// One transfer, run on the calling thread.
class Transfer {
public:
    Transfer(Address address, const DownloadLimits& limits, const std::atomic<bool>& cancel)
        : address_(std::move(address)),
          limits_(limits),
          cancel_(cancel),
          deadline_(std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(Milliseconds(limits.totalTimeoutSeconds))),
          events_(std::make_shared<WinHttpRequestEvents>()) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Closing the request ends a step still under way; WinHTTP's last report
    // on it is awaited for a while so that its threads are done with the
    // request before the session goes. The events outlive a report that
    // comes later still.
    ~Transfer() {
        if (attached_) {
            request_.Close();
            events_->WaitForClosing(kClosingWait);
        }
    }

    std::optional<std::string> Run() {
        if (!Open() || !Await([&] {
                return WinHttpSendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                                          0, 0);
            }) ||
            !Await([&] { return WinHttpReceiveResponse(request_.get(), nullptr); })) {
            return std::nullopt;
        }
        DWORD status = 0;
        DWORD statusSize = sizeof status;
        if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX) ||
            status >= 400) {
            return std::nullopt;
        }
        if (trusted_ && (status < 200 || status >= 300 || !ServerIsVouchedFor())) {
            return std::nullopt;
        }
        if (limits_.httpsOnly && !FinalAddressIsSecure()) {
            return std::nullopt;
        }
        return ReadBody();
    }

private:
    bool Open() {
        if (!limits_.caFile.empty() && address_.secure) {
            trusted_ = TrustedCertificates::FromPemFile(limits_.caFile);
            if (!trusted_) {
                return false;
            }
        }
        session_ = WinHttpOpen(L"Quibblo", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
        if (session_.get() == nullptr) {
            return false;
        }
        const int connect = Milliseconds(limits_.connectTimeoutSeconds);
        const int total = Milliseconds(limits_.totalTimeoutSeconds);
        WinHttpSetTimeouts(session_.get(), connect, connect, total, total);
        connection_ = WinHttpConnect(session_.get(), address_.host.c_str(), address_.port, 0);
        if (connection_.get() == nullptr) {
            return false;
        }
        request_ =
            WinHttpOpenRequest(connection_.get(), L"GET", address_.pathAndQuery.c_str(), nullptr, WINHTTP_NO_REFERER,
                               WINHTTP_DEFAULT_ACCEPT_TYPES, address_.secure ? WINHTTP_FLAG_SECURE : 0);
        if (request_.get() == nullptr) {
            return false;
        }
        attached_ = WinHttpRequestEvents::Attach(request_.get(), events_);
        if (!attached_) {
            return false;
        }
        DWORD redirects = kMaxRedirects;
        WinHttpSetOption(request_.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
        if (trusted_) {
            policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
            DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
            if (!WinHttpSetOption(request_.get(), WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags)) {
                return false;
            }
        }
        WinHttpSetOption(request_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
        return true;
    }

    bool ServerIsVouchedFor() {
        PCCERT_CONTEXT certificate = nullptr;
        DWORD size = sizeof certificate;
        if (!WinHttpQueryOption(request_.get(), WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
            certificate == nullptr) {
            return false;
        }
        const bool vouched = trusted_->Vouch(certificate, address_.host);
        CertFreeCertificateContext(certificate);
        return vouched;
    }

    // Starts a step and waits for its end; false when it fails, cannot
    // start, or is given up on for a cancel or the total time limit.
    template <typename StartStep>
    bool Await(StartStep start) {
        events_->BeginStep();
        if (!start()) {
            return false;
        }
        for (;;) {
            switch (events_->WaitForStep(kCancelCheckPeriod)) {
                case WinHttpRequestEvents::Step::Succeeded: return true;
                case WinHttpRequestEvents::Step::Failed: return false;
                case WinHttpRequestEvents::Step::Pending:
                    if (cancel_.load() || std::chrono::steady_clock::now() >= deadline_) {
                        return false;
                    }
                    break;
            }
        }
    }

    bool FinalAddressIsSecure() {
        DWORD flags = 0;
        DWORD size = sizeof flags;
        // Security flags are only reported for a connection made over TLS.
        return WinHttpQueryOption(request_.get(), WINHTTP_OPTION_SECURITY_FLAGS, &flags, &size) != 0;
    }

    std::optional<std::string> ReadBody() {
        std::string body;
        for (;;) {
            if (!Await([&] { return WinHttpQueryDataAvailable(request_.get(), nullptr); })) {
                return std::nullopt;
            }
            const DWORD available = events_->Count();
            if (available == 0) {
                return body;
            }
            if (body.size() + available > limits_.maxBytes) {
                return std::nullopt;
            }
            const DWORD wanted = std::min<DWORD>(available, WinHttpRequestEvents::kBufferSize);
            if (!Await([&] { return WinHttpReadData(request_.get(), events_->Buffer(), wanted, nullptr); })) {
                return std::nullopt;
            }
            const DWORD read = events_->Count();
            if (read == 0) {
                return body;
            }
            body.append(events_->Buffer(), read);
        }
    }

    Address address_;
    DownloadLimits limits_;
    const std::atomic<bool>& cancel_;
    std::chrono::steady_clock::time_point deadline_;
    std::shared_ptr<WinHttpRequestEvents> events_;
    InternetHandle session_;
    InternetHandle connection_;
    InternetHandle request_;
    std::unique_ptr<TrustedCertificates> trusted_;
    bool attached_ = false;
};

}  // namespace

std::optional<std::string> DownloadText(const std::string& address, const DownloadLimits& limits,
                                        const std::atomic<bool>& cancel) {
    auto parsed = CrackAddress(address);
    if (!parsed || (limits.httpsOnly && !parsed->secure) || cancel.load()) {
        return std::nullopt;
    }
    return Transfer(std::move(*parsed), limits, cancel).Run();
}

}  // namespace quibblo
