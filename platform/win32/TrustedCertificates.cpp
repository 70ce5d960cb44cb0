/*
 * Loads the certificates of a PEM file into a store in memory and judges servers' certificates
 * against it. FromPemFile cuts the text into blocks, decodes each and gives an object only if at
 * least one was added. Vouch then builds a chain with the store's help, requires its last
 * certificate to be in the store, and leaves the remaining checks to Windows' SSL policy. The
 * object owns the store and closes it when destroyed.
 */
#include "platform/win32/TrustedCertificates.h"

#include <winhttp.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace quibblo::platform::win32 {

namespace {

constexpr char kBegin[] = "-----BEGIN CERTIFICATE-----";
constexpr char kEnd[] = "-----END CERTIFICATE-----";
// Far beyond any bundle of authorities; a larger file is not read.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

bool AddPemBlock(HCERTSTORE store, const std::string& block) {
    DWORD size = 0;
    // The first call only asks for the decoded size; the second fills the buffer.
    if (!CryptStringToBinaryA(block.data(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr)) {
        return false;
    }
    std::vector<BYTE> der(size);
    return CryptStringToBinaryA(block.data(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER, der.data(),
                                &size, nullptr, nullptr) &&
           CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size, CERT_STORE_ADD_USE_EXISTING,
                                            nullptr);
}

}  // namespace

std::unique_ptr<TrustedCertificates> TrustedCertificates::FromPemFile(const std::string& path) {
    // The path goes through a UTF-8 string because Windows would read plain chars in the system's
    // code page.
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string pem{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    if (store == nullptr) {
        return nullptr;
    }
    // From here the object owns the store, so it is closed on each way out.
    std::unique_ptr<TrustedCertificates> trusted(new TrustedCertificates(store));
    bool any = false;
    for (std::size_t begin = pem.find(kBegin); begin != std::string::npos; begin = pem.find(kBegin, begin + 1)) {
        const std::size_t end = pem.find(kEnd, begin);
        // A block without its end marker stops the search, but the certificates before it still
        // count.
        if (end == std::string::npos) {
            break;
        }
        // AddPemBlock stands first so that it runs for each block; after "any ||" it would be
        // skipped once one had succeeded. A block that fails to decode is passed over. The length
        // takes in the end marker without its closing zero.
        any = AddPemBlock(store, pem.substr(begin, end + sizeof kEnd - 1 - begin)) || any;
    }
    return any ? std::move(trusted) : nullptr;
}

TrustedCertificates::~TrustedCertificates() { CertCloseStore(store_, 0); }

bool TrustedCertificates::Vouch(PCCERT_CONTEXT server, const std::wstring& host) const {
    // The chain is built with the file's certificates at hand; it must end
    // at one of them, whatever the system trusts.
    CERT_CHAIN_PARA chainPara{};
    chainPara.cbSize = sizeof chainPara;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    // An untrusted root does not make this call fail; it is only noted in the chain, which is why
    // the checks below decide.
    if (!CertGetCertificateChain(nullptr, server, nullptr, store_, &chainPara, 0, nullptr, &chain)) {
        return false;
    }
    bool vouched = false;
    const CERT_SIMPLE_CHAIN* simple = chain->cChain > 0 ? chain->rgpChain[0] : nullptr;
    if (simple != nullptr && simple->cElement > 0) {
        // A simple chain runs from the server's certificate upwards, so the last element is where
        // it ends. It belongs to the chain and is not freed by itself.
        const PCCERT_CONTEXT root = simple->rgpElement[simple->cElement - 1]->pCertContext;
        const PCCERT_CONTEXT inFile =
            CertFindCertificateInStore(store_, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, root, nullptr);
        // Only whether it was found matters, but the search hands out a reference that must be
        // given back.
        if (inFile != nullptr) {
            CertFreeCertificateContext(inFile);
            // Everything of a server certificate is checked, the host name
            // included, except that its root is not among the system's.
            SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
            ssl.cbSize = sizeof ssl;
            ssl.dwAuthType = AUTHTYPE_SERVER;
            ssl.fdwChecks = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
            // The policy wants a writable string, so the name is copied; the copy must live until
            // the verification below.
            std::wstring name = host;
            ssl.pwszServerName = name.data();
            CERT_CHAIN_POLICY_PARA policy{};
            policy.cbSize = sizeof policy;
            policy.pvExtraPolicyPara = &ssl;
            CERT_CHAIN_POLICY_STATUS status{};
            status.cbSize = sizeof status;
            // The return value says only that the check could be carried out; the verdict is in
            // dwError, so both are needed.
            vouched =
                CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status) && status.dwError == 0;
        }
    }
    CertFreeCertificateChain(chain);
    return vouched;
}

}  // namespace quibblo::platform::win32
