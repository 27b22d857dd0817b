// The platform's RSA and SHA-256 provider, for the digests and the signature of an upgrade
// program. The provider came with Windows XP SP3; on older systems it cannot be had, and
// then no digest can be computed and no upgrade program passes the maker check.
#pragma once

#include "update/crypt_handles.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CCryptoProvider {
public:
    using Bytes = std::vector<BYTE>;
    // Parts of one message, each {start, length}, hashed in order.
    using Parts = std::vector<std::pair<const BYTE*, std::size_t>>;

    CCryptoProvider();
    explicit operator bool() const noexcept { return static_cast<bool>(m_provider); }

    // The SHA-256 of the parts; nullopt when the provider fails.
    std::optional<Bytes> Sha256(const Parts& parts) const;
    // Whether signature (big-endian, as it is sent) is a valid RSA signature with SHA-256
    // over message by the key of the public key info.
    bool VerifySha256Signature(const CERT_PUBLIC_KEY_INFO& key, const std::string& message, const Bytes& signature) const;

private:
    crypt::Hash NewHash() const;
    crypt::Provider m_provider;
};
