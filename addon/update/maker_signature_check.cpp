#include "update/maker_signature_check.h"

#include "foundation/module_version.h"
#include "foundation/settings.h"
#include "update/crypto_provider.h"
#include "update/der_reader.h"
#include "update/pe_signature_layout.h"
#include "update/update_values.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
constexpr char kCompanyBlock[] = "040904E4";

using Bytes = std::vector<BYTE>;

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

// The platform's verdict: the signature is sound and covers the file as it is. A signer
// whose root this machine does not trust is left to the pinned key, but only when the
// file-digest and signature steps found nothing.
bool PlatformAcceptsSignature(const std::string& path, HANDLE file)
{
    const std::wstring widePath = Wide(path);
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = widePath.c_str();
    fileInfo.hFile = file;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const HWND noWindow = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG verdict = ::WinVerifyTrust(noWindow, &action, &data);
    bool accepted = verdict == ERROR_SUCCESS;
    if (verdict == CERT_E_UNTRUSTEDROOT) {
        const CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(data.hWVTStateData);
        accepted = provider && provider->padwTrustStepErrors &&
                   provider->cdwTrustStepErrors > TRUSTERROR_STEP_FINAL_SIGPROV &&
                   provider->padwTrustStepErrors[TRUSTERROR_STEP_FINAL_OBJPROV] == 0 &&
                   provider->padwTrustStepErrors[TRUSTERROR_STEP_FINAL_SIGPROV] == 0;
    }
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    ::WinVerifyTrust(noWindow, &action, &data);
    return accepted;
}

// A parameter of the message, which the platform hands out by size then copy.
std::optional<Bytes> MessageParam(HCRYPTMSG message, DWORD param, DWORD index = 0)
{
    DWORD size = 0;
    if (!::CryptMsgGetParam(message, param, index, nullptr, &size) || size == 0)
        return std::nullopt;
    Bytes bytes(size);
    if (!::CryptMsgGetParam(message, param, index, bytes.data(), &size))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// The value of the signer's signed attribute of that type, when it has exactly one.
std::optional<Bytes> SignedAttribute(const CMSG_SIGNER_INFO& signer, const char* type)
{
    for (DWORD i = 0; i < signer.AuthAttrs.cAttr; ++i) {
        const CRYPT_ATTRIBUTE& attribute = signer.AuthAttrs.rgAttr[i];
        if (attribute.pszObjId && std::strcmp(attribute.pszObjId, type) == 0 && attribute.cValue == 1)
            return Bytes(attribute.rgValue[0].pbData, attribute.rgValue[0].pbData + attribute.rgValue[0].cbData);
    }
    return std::nullopt;
}

std::optional<Bytes> PublicKeyHash(const CCryptoProvider& crypto, const CERT_PUBLIC_KEY_INFO& key)
{
    DWORD size = 0;
    CERT_PUBLIC_KEY_INFO* info = const_cast<CERT_PUBLIC_KEY_INFO*>(&key);
    if (!::CryptEncodeObject(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, info, nullptr, &size) || size == 0)
        return std::nullopt;
    Bytes encoded(size);
    if (!::CryptEncodeObject(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, info, encoded.data(), &size))
        return std::nullopt;
    return crypto.Sha256({{encoded.data(), size}});
}

// What the program's signature says and who made it, checked against each other and against
// the program's bytes; each step refuses on its own.
class SignedProgram {
public:
    SignedProgram(const CCryptoProvider& crypto, const Bytes& image) : m_crypto(crypto), m_image(image) {}

    bool Decode()
    {
        m_layout = FindPeSignature(m_image);
        const auto blob = m_layout ? FirstPkcs7Entry(m_image, *m_layout) : std::nullopt;
        if (!blob)
            return false;
        m_message.reset(::CryptMsgOpenToDecode(kEncoding, 0, 0, 0, nullptr, nullptr));
        if (!m_message ||
            !::CryptMsgUpdate(m_message.get(), blob->data(), static_cast<DWORD>(blob->size()), TRUE))
            return false;
        const auto count = MessageParam(m_message.get(), CMSG_SIGNER_COUNT_PARAM);
        DWORD signers = 0;
        if (!count || count->size() != sizeof signers)
            return false;
        std::memcpy(&signers, count->data(), sizeof signers);
        m_signerInfo = MessageParam(m_message.get(), CMSG_SIGNER_INFO_PARAM);
        return signers == 1 && m_signerInfo && FindSigner();
    }

    const CERT_PUBLIC_KEY_INFO& SignerKey() const { return m_signer.get()->pCertInfo->SubjectPublicKeyInfo; }

    // The signer's signature over its signed attributes is sound, and the message digest
    // among them is the digest of the signed content: a content rewritten after signing
    // (to name another file digest) is caught here.
    bool SignatureCoversContent() const
    {
        if (!::CryptMsgControl(m_message.get(), 0, CMSG_CTRL_VERIFY_SIGNATURE, m_signer.get()->pCertInfo))
            return false;
        const auto attribute = SignedAttribute(Signer(), szOID_PKCS_9_MESSAGE_DIGEST);
        const auto signedDigest = attribute ? WholeElementContent(*attribute, der_tag::kOctetString) : std::nullopt;
        const auto content = SignedContent();
        const auto members = content ? WholeElementContent(*content, der_tag::kSequence) : std::nullopt;
        // The digest covers the content's members, without the sequence's own header.
        const auto digest = members ? m_crypto.Sha256({{members->data(), members->size()}}) : std::nullopt;
        return signedDigest && digest && *signedDigest == *digest;
    }

    // The file digest the content names is SHA-256 and equals the digest of the file itself.
    bool ContentNamesThisFile() const
    {
        const auto content = SignedContent();
        const auto named = content ? ReadIndirectDigest(*content) : std::nullopt;
        if (!named || named->algorithm != kSha256ObjectId)
            return false;
        CCryptoProvider::Parts parts;
        for (const auto& [offset, length] : DigestedRanges(*m_layout))
            parts.emplace_back(m_image.data() + offset, length);
        const auto digest = m_crypto.Sha256(parts);
        return digest && *digest == named->digest;
    }

private:
    const CMSG_SIGNER_INFO& Signer() const { return *reinterpret_cast<const CMSG_SIGNER_INFO*>(m_signerInfo->data()); }

    bool FindSigner()
    {
        if (!Signer().HashAlgorithm.pszObjId || std::strcmp(Signer().HashAlgorithm.pszObjId, szOID_NIST_sha256) != 0)
            return false;
        m_certificates.reset(::CertOpenStore(CERT_STORE_PROV_MSG, kEncoding, 0, 0, m_message.get()));
        auto signerId = MessageParam(m_message.get(), CMSG_SIGNER_CERT_INFO_PARAM);
        if (!m_certificates || !signerId)
            return false;
        m_signer.reset(::CertGetSubjectCertificateFromStore(m_certificates.get(), kEncoding,
                                                            reinterpret_cast<CERT_INFO*>(signerId->data())));
        return static_cast<bool>(m_signer);
    }

    std::optional<Bytes> SignedContent() const { return MessageParam(m_message.get(), CMSG_CONTENT_PARAM); }

    const CCryptoProvider& m_crypto;
    const Bytes& m_image;
    std::optional<PeSignatureLayout> m_layout;
    crypt::Message m_message;
    std::optional<Bytes> m_signerInfo; // a CMSG_SIGNER_INFO and the data it points into
    crypt::Store m_certificates;
    crypt::Certificate m_signer;
};

} // namespace

CMakerSignatureCheck::CMakerSignatureCheck(std::string pinnedKey) : m_pinnedKey(std::move(pinnedKey)) {}

CMakerSignatureCheck CMakerSignatureCheck::FromMachineSetting()
{
    return CMakerSignatureCheck(
        ReadRegString(HKEY_LOCAL_MACHINE, names::kSettingsKey, setting::UpgradeSignerKey.name, ""));
}

bool CMakerSignatureCheck::IsGenuine(const std::string& path, HANDLE file, const std::vector<BYTE>& image,
                                     const std::string& version) const
{
    const auto pinned = ParseHexBytes(m_pinnedKey);
    if (!pinned || pinned->size() != 32 || !PlatformAcceptsSignature(path, file))
        return false;
    const CCryptoProvider crypto;
    SignedProgram program(crypto, image);
    if (!crypto || !program.Decode())
        return false;
    const auto signerKey = PublicKeyHash(crypto, program.SignerKey());
    if (!signerKey || *signerKey != *pinned || !program.SignatureCoversContent() || !program.ContentNamesThisFile())
        return false;
    // The authenticity code binds the maker's key to the version the file announces, so a
    // maker's program cannot be passed off as another version.
    const std::string company = VersionStringOf(path, kCompanyBlock, "CompanyName");
    const auto code = AuthenticityCode(company);
    const auto signature = code ? ParseHexBytes(*code) : std::nullopt;
    return signature && crypto.VerifySha256Signature(program.SignerKey(), MakerStatement(version), *signature);
}
