// The ticker's download on Windows (WinHTTP), under Wine, against an HTTPS
// server on loopback whose certificate for "localhost" no authority signed:
// the download is refused although the server answers anyone who skips the
// check, and accepted when a CA file trusts the certificate, but only under
// the name it was made for. self_signed_https_server.py starts the server
// and names its port and certificate in the environment.
#include <windows.h>
#include <winhttp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "shell/HttpsDownload.h"

namespace quibblo::testing {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Whether the server answers 200 to a request that ignores every certificate
// fault: it shows that TLS works and that only the certificate is wrong.
bool AnswersWhenTheCertificateIsNotChecked(const std::string& address) {
    const std::wstring wide = Wide(address);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), 0, 0, &parts)) {
        return false;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    bool answered = false;
    HINTERNET session =
        WinHttpOpen(L"QuibbloTest", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    HINTERNET connection = session ? WinHttpConnect(session, host.c_str(), parts.nPort, 0) : nullptr;
    HINTERNET request = connection ? WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                                        WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE)
                                   : nullptr;
    if (request != nullptr) {
        DWORD ignore = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID |
                       SECURITY_FLAG_IGNORE_CERT_DATE_INVALID | SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE;
        DWORD status = 0;
        DWORD size = sizeof status;
        answered = WinHttpSetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &ignore, sizeof ignore) &&
                   WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
                   WinHttpReceiveResponse(request, nullptr) &&
                   WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                       WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) &&
                   status == 200;
    }
    for (HINTERNET handle : {request, connection, session}) {
        if (handle != nullptr) {
            WinHttpCloseHandle(handle);
        }
    }
    return answered;
}

class WinHttpCertificateTest : public ::testing::Test {
protected:
    void SetUp() override {
        port_ = FromEnvironment("QUIBBLO_TEST_HTTPS_PORT");
        certificateFile_ = FromEnvironment("QUIBBLO_TEST_CERTIFICATE_FILE");
        ASSERT_FALSE(port_.empty() || certificateFile_.empty()) << "run through self_signed_https_server.py";
        limits_.connectTimeoutSeconds = 20;
        limits_.totalTimeoutSeconds = 60;
    }

    std::string Address(const char* host) const {
        return std::string("https://") + host + ":" + port_ + "/tickertext/ticker.txt";
    }

    std::string port_;
    std::string certificateFile_;
    DownloadLimits limits_;
    const std::atomic<bool> cancel_{false};
};

TEST_F(WinHttpCertificateTest, ACertificateNoTrustedAuthoritySignedIsRefused) {
    ASSERT_TRUE(AnswersWhenTheCertificateIsNotChecked(Address("localhost")));
    EXPECT_FALSE(DownloadText(Address("localhost"), limits_, cancel_));
}

TEST_F(WinHttpCertificateTest, ACaFileTrustsItsCertificatesForTheirOwnNameOnly) {
    struct Case {
        const char* what;
        std::string caFile;
        const char* host;
        bool accepted;
    };
    const Case cases[] = {
        {"the certificate's own name", certificateFile_, "localhost", true},
        {"another name for the same server", certificateFile_, "127.0.0.1", false},
        {"a CA file that is not there", certificateFile_ + ".missing", "localhost", false},
    };
    for (const Case& c : cases) {
        limits_.caFile = c.caFile;
        const auto got = DownloadText(Address(c.host), limits_, cancel_);
        EXPECT_EQ(got.has_value(), c.accepted) << c.what;
        if (got) {
            EXPECT_EQ(*got, "News from the self-signed server\n") << c.what;
        }
    }
}

}  // namespace
}  // namespace quibblo::testing
