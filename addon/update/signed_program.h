// What a program's signature says and who made it, checked against each other and against
// the program's bytes. Each check answers on its own, so a change made after signing shows
// in the one it breaks: a changed byte in the file digest, a rewritten file digest in the
// signed content.
#pragma once

#include "update/crypt_handles.h"
#include "update/crypto_provider.h"
#include "update/pe_signature_layout.h"

#include <windows.h>
#include <wincrypt.h>

#include <optional>
#include <vector>

class CSignedProgram {
public:
    using Bytes = std::vector<BYTE>;

    // Both must outlive the object.
    CSignedProgram(const CCryptoProvider& crypto, const Bytes& image);
    CSignedProgram(const CSignedProgram&) = delete;
    CSignedProgram& operator=(const CSignedProgram&) = delete;

    // Finds the program's signature: one signer, signing with SHA-256, whose certificate
    // the signature carries. False for an unsigned program or a broken signature; the
    // others may be asked only after it succeeded.
    bool Decode();

    const CERT_PUBLIC_KEY_INFO& SignerKey() const;
    // The signer's signature over its signed attributes is sound, and the message digest
    // among them is the digest of the signed content.
    bool SignatureCoversContent() const;
    // The file digest the signed content names is SHA-256 and that of the file itself.
    bool ContentNamesThisFile() const;

private:
    const CMSG_SIGNER_INFO& Signer() const;
    bool FindSigner();
    std::optional<Bytes> SignedContent() const;

    const CCryptoProvider& m_crypto;
    const Bytes& m_image;
    std::optional<PeSignatureLayout> m_layout;
    crypt::Message m_message;
    std::optional<Bytes> m_signerInfo; // a CMSG_SIGNER_INFO and the data it points into
    crypt::Store m_certificates;
    crypt::Certificate m_signer;
};
