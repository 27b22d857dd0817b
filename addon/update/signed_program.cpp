/*
 * Follows the chain from a program's signer to its bytes: the signer's key vouches for the signed
 * attributes, these hold the digest of the signed content, and the content names the digest of the
 * file. Decode must succeed first, because the other methods use the layout, message and signer it
 * stores without testing them. SignatureCoversContent checks the first links and
 * ContentNamesThisFile the last, so a caller needs both. Whose key it is remains for the caller to
 * judge through SignerKey.
 */
#include "update/signed_program.h"

#include "update/der_reader.h"

#include <cstring>

namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

using Bytes = CSignedProgram::Bytes;

// A parameter of the message, which the platform hands out by size then copy.
std::optional<Bytes> MessageParam(HCRYPTMSG message, DWORD param, DWORD index = 0)
{
    DWORD size = 0;
    if (!::CryptMsgGetParam(message, param, index, nullptr, &size) || size == 0)
        return std::nullopt;
    Bytes bytes(size);
    if (!::CryptMsgGetParam(message, param, index, bytes.data(), &size))
        return std::nullopt;
    // The second call may report fewer bytes than the first asked room for.
    bytes.resize(size);
    return bytes;
}

// The value of the signer's signed attribute of that type, when it has exactly one.
std::optional<Bytes> SignedAttribute(const CMSG_SIGNER_INFO& signer, const char* type)
{
    for (DWORD i = 0; i < signer.AuthAttrs.cAttr; ++i) {
        const CRYPT_ATTRIBUTE& attribute = signer.AuthAttrs.rgAttr[i];
        // The value count is tested before rgValue[0] is read; an attribute with no value or
        // several is passed over.
        if (attribute.pszObjId && std::strcmp(attribute.pszObjId, type) == 0 && attribute.cValue == 1)
            return Bytes(attribute.rgValue[0].pbData, attribute.rgValue[0].pbData + attribute.rgValue[0].cbData);
    }
    return std::nullopt;
}

} // namespace

CSignedProgram::CSignedProgram(const CCryptoProvider& crypto, const Bytes& image) : m_crypto(crypto), m_image(image) {}

bool CSignedProgram::Decode()
{
    m_layout = FindPeSignature(m_image);
    const auto blob = m_layout ? FirstPkcs7Entry(m_image, *m_layout) : std::nullopt;
    if (!blob)
        return false;
    // The message type of 0 lets the platform take the type from the blob, and the TRUE below
    // marks the blob as complete in one piece.
    m_message.reset(::CryptMsgOpenToDecode(kEncoding, 0, 0, 0, nullptr, nullptr));
    if (!m_message || !::CryptMsgUpdate(m_message.get(), blob->data(), static_cast<DWORD>(blob->size()), TRUE))
        return false;
    const auto count = MessageParam(m_message.get(), CMSG_SIGNER_COUNT_PARAM);
    DWORD signers = 0;
    if (!count || count->size() != sizeof signers)
        return false;
    std::memcpy(&signers, count->data(), sizeof signers);
    m_signerInfo = MessageParam(m_message.get(), CMSG_SIGNER_INFO_PARAM);
    // The signer info must be stored before FindSigner runs, which reads it through Signer. With
    // exactly one signer, index 0 is the right one throughout.
    return signers == 1 && m_signerInfo && FindSigner();
}

const CERT_PUBLIC_KEY_INFO& CSignedProgram::SignerKey() const
{
    return m_signer.get()->pCertInfo->SubjectPublicKeyInfo;
}

bool CSignedProgram::SignatureCoversContent() const
{
    if (!::CryptMsgControl(m_message.get(), 0, CMSG_CTRL_VERIFY_SIGNATURE, m_signer.get()->pCertInfo))
        return false;
    const auto attribute = SignedAttribute(Signer(), szOID_PKCS_9_MESSAGE_DIGEST);
    const auto signedDigest = attribute ? WholeElementContent(*attribute, der_tag::kOctetString) : std::nullopt;
    const auto content = SignedContent();
    const auto members = content ? WholeElementContent(*content, der_tag::kSequence) : std::nullopt;
    // The digest covers the content's members, without the sequence's own header.
    const auto digest = members ? m_crypto.Sha256({{members->data(), members->size()}}) : std::nullopt;
    // A missing attribute, an element with another tag or a failed hash leaves one side empty and
    // so ends in false.
    return signedDigest && digest && *signedDigest == *digest;
}

bool CSignedProgram::ContentNamesThisFile() const
{
    const auto content = SignedContent();
    const auto named = content ? ReadIndirectDigest(*content) : std::nullopt;
    // The digest below is computed with SHA-256, so one named under another algorithm could not be
    // compared with it.
    if (!named || named->algorithm != kSha256ObjectId)
        return false;
    CCryptoProvider::Parts parts;
    // The ranges go in as pointers into m_image, in file order. The fields they leave out are ones
    // that signing itself changes, so a digest over them could not hold afterwards.
    for (const auto& [offset, length] : DigestedRanges(*m_layout))
        parts.emplace_back(m_image.data() + offset, length);
    const auto digest = m_crypto.Sha256(parts);
    return digest && *digest == named->digest;
}

const CMSG_SIGNER_INFO& CSignedProgram::Signer() const
{
    // The structure's pointers lead into the same buffer, so the reference holds as long as
    // m_signerInfo is not replaced.
    return *reinterpret_cast<const CMSG_SIGNER_INFO*>(m_signerInfo->data());
}

bool CSignedProgram::FindSigner()
{
    if (!Signer().HashAlgorithm.pszObjId || std::strcmp(Signer().HashAlgorithm.pszObjId, szOID_NIST_sha256) != 0)
        return false;
    // This store holds the certificates carried in the message, so the signer is looked up there
    // and not in the machine's own stores.
    m_certificates.reset(::CertOpenStore(CERT_STORE_PROV_MSG, kEncoding, 0, 0, m_message.get()));
    auto signerId = MessageParam(m_message.get(), CMSG_SIGNER_CERT_INFO_PARAM);
    if (!m_certificates || !signerId)
        return false;
    // signerId identifies the certificate by issuer and serial number; m_signer then keeps the
    // context found.
    m_signer.reset(::CertGetSubjectCertificateFromStore(m_certificates.get(), kEncoding,
                                                        reinterpret_cast<CERT_INFO*>(signerId->data())));
    return static_cast<bool>(m_signer);
}

std::optional<Bytes> CSignedProgram::SignedContent() const
{
    return MessageParam(m_message.get(), CMSG_CONTENT_PARAM);
}
