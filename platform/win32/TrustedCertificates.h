#pragma once

#include <windows.h>
// The certificate functions need windows.h first.
#include <wincrypt.h>

#include <memory>
#include <string>

namespace quibblo::platform::win32 {

// The certificate authorities of a PEM file, trusted instead of the
// system's: a server's certificate is accepted when its chain ends at one of
// them and it names the host asked for.
class TrustedCertificates {
public:
    // The certificates of the file (a UTF-8 path); nothing when it cannot be
    // read or holds no certificate.
    static std::unique_ptr<TrustedCertificates> FromPemFile(const std::string& path);

    ~TrustedCertificates();
    TrustedCertificates(const TrustedCertificates&) = delete;
    TrustedCertificates& operator=(const TrustedCertificates&) = delete;

    bool Vouch(PCCERT_CONTEXT server, const std::wstring& host) const;

private:
    explicit TrustedCertificates(HCERTSTORE store) : store_(store) {}

    HCERTSTORE store_;
};

}  // namespace quibblo::platform::win32
