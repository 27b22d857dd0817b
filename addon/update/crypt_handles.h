// Owners of the cryptography handles the maker check opens, on the one owner template.
#pragma once

#include "winlib/handles.h"

#include <windows.h>
#include <wincrypt.h>

namespace crypt {

// Each traits type gives a handle type, its empty value and its closing call; what the closing
// call returns is dropped.
struct MessageTraits {
    using pointer = HCRYPTMSG;
    static pointer invalid() noexcept { return nullptr; }
    static void close(pointer h) noexcept { ::CryptMsgClose(h); }
};
struct StoreTraits {
    using pointer = HCERTSTORE;
    static pointer invalid() noexcept { return nullptr; }
    // Flag 0 lets certificate contexts still held outlive the store, so a Store and a Certificate
    // may be closed in either order.
    static void close(pointer h) noexcept { ::CertCloseStore(h, 0); }
};
struct CertificateTraits {
    using pointer = PCCERT_CONTEXT;
    static pointer invalid() noexcept { return nullptr; }
    static void close(pointer h) noexcept { ::CertFreeCertificateContext(h); }
};
struct ProviderTraits {
    using pointer = HCRYPTPROV;
    // The provider, hash and key handles are integers, so their empty value is 0 rather than
    // nullptr.
    static pointer invalid() noexcept { return 0; }
    // Hashes and keys made from a provider must be destroyed before it is released, so their
    // owners have to go first.
    static void close(pointer h) noexcept { ::CryptReleaseContext(h, 0); }
};
struct HashTraits {
    using pointer = HCRYPTHASH;
    static pointer invalid() noexcept { return 0; }
    static void close(pointer h) noexcept { ::CryptDestroyHash(h); }
};
struct KeyTraits {
    using pointer = HCRYPTKEY;
    static pointer invalid() noexcept { return 0; }
    static void close(pointer h) noexcept { ::CryptDestroyKey(h); }
};

using Message = winlib::UniqueHandle<MessageTraits>;
using Store = winlib::UniqueHandle<StoreTraits>;
using Certificate = winlib::UniqueHandle<CertificateTraits>;
using Provider = winlib::UniqueHandle<ProviderTraits>;
using Hash = winlib::UniqueHandle<HashTraits>;
using Key = winlib::UniqueHandle<KeyTraits>;

} // namespace crypt
