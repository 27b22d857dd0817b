/*
 * Opens one provider for the object's lifetime and uses it for SHA-256 digests and RSA signature
 * checks. Both get a fresh hash object from NewHash, since a hash takes no more data once its
 * value has been read or verified. When the provider could not be opened, the methods may still be
 * called: digests come back as nullopt and signatures as false.
 */
#include "update/crypto_provider.h"

#include <algorithm>
#include <limits>

// The platform headers give these only to programs built for XP SP3 or later; older systems
// simply refuse them at run time.
#ifndef PROV_RSA_AES
#define PROV_RSA_AES 24
#endif
#ifndef CALG_SHA_256
#define CALG_SHA_256 (ALG_CLASS_HASH | ALG_TYPE_ANY | 12)
#endif

CCryptoProvider::CCryptoProvider()
{
    // CRYPT_VERIFYCONTEXT opens no stored key container; hashing and public-key checks need no
    // private key.
    if (!::CryptAcquireContextA(m_provider.put(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        m_provider.release();
}

crypt::Hash CCryptoProvider::NewHash() const
{
    crypt::Hash hash;
    if (m_provider && !::CryptCreateHash(m_provider.get(), CALG_SHA_256, 0, 0, hash.put()))
        hash.release();
    return hash;
}

std::optional<CCryptoProvider::Bytes> CCryptoProvider::Sha256(const Parts& parts) const
{
    const crypt::Hash hash = NewHash();
    if (!hash)
        return std::nullopt;
    for (const auto& [start, length] : parts) {
        // CryptHashData takes a DWORD length: a long part goes in pieces.
        std::size_t done = 0;
        while (done < length) {
            // Pieces are at most 1 GiB: a part of 2.5 GiB takes three calls, and an empty part
            // takes none.
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
            if (!::CryptHashData(hash.get(), start + done, piece, 0))
                return std::nullopt;
            done += piece;
        }
    }
    Bytes digest(32);
    DWORD size = static_cast<DWORD>(digest.size());
    // Reading the value finishes the hash; a size other than 32 bytes is refused.
    if (!::CryptGetHashParam(hash.get(), HP_HASHVAL, digest.data(), &size, 0) || size != digest.size())
        return std::nullopt;
    return digest;
}

bool CCryptoProvider::VerifySha256Signature(const CERT_PUBLIC_KEY_INFO& key, const std::string& message,
                                            const Bytes& signature) const
{
    // Both sizes are cast to DWORD below; without these limits a longer one would be cut.
    if (!m_provider || signature.empty() || signature.size() > std::numeric_limits<DWORD>::max() ||
        message.size() > std::numeric_limits<DWORD>::max())
        return false;
    crypt::Key publicKey;
    if (!::CryptImportPublicKeyInfo(m_provider.get(), X509_ASN_ENCODING, const_cast<CERT_PUBLIC_KEY_INFO*>(&key),
                                    publicKey.put())) {
        publicKey.release();
        return false;
    }
    const crypt::Hash hash = NewHash();
    if (!hash || !::CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(message.data()),
                                  static_cast<DWORD>(message.size()), 0))
        return false;
    // The platform takes the signature's bytes least significant first.
    Bytes reversed(signature.rbegin(), signature.rend());
    // The hash and the key are destroyed on return, ahead of m_provider, which they depend on.
    return ::CryptVerifySignatureA(hash.get(), reversed.data(), static_cast<DWORD>(reversed.size()), publicKey.get(),
                                   nullptr, 0) != FALSE;
}
