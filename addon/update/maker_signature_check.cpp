#include "update/maker_signature_check.h"

#include "foundation/module_version.h"
#include "foundation/settings.h"
#include "update/crypto_provider.h"
#include "update/signed_program.h"
#include "update/update_values.h"
#include "winlib/handles.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <optional>
#include <utility>

namespace {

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
// file-digest and signature steps found nothing. wintrust.dll is loaded when needed: its
// import library also names DllRegisterServer and DllUnregisterServer, and linking it would
// bind the add-on's own exports of those names to wintrust's.
bool PlatformAcceptsSignature(const std::string& path, HANDLE file)
{
    using VerifyTrust = LONG(WINAPI*)(HWND, GUID*, void*);
    using ProviderData = CRYPT_PROVIDER_DATA*(WINAPI*)(HANDLE);
    const winlib::Library wintrust(::LoadLibraryA("wintrust.dll"));
    const auto verify = reinterpret_cast<VerifyTrust>(
        reinterpret_cast<void*>(wintrust ? ::GetProcAddress(wintrust.get(), "WinVerifyTrust") : nullptr));
    const auto providerData = reinterpret_cast<ProviderData>(
        reinterpret_cast<void*>(wintrust ? ::GetProcAddress(wintrust.get(), "WTHelperProvDataFromStateData") : nullptr));
    if (!verify || !providerData)
        return false;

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
    const LONG verdict = verify(noWindow, &action, &data);
    bool accepted = verdict == ERROR_SUCCESS;
    if (verdict == CERT_E_UNTRUSTEDROOT) {
        const CRYPT_PROVIDER_DATA* provider = providerData(data.hWVTStateData);
        accepted = provider && provider->padwTrustStepErrors &&
                   provider->cdwTrustStepErrors > TRUSTERROR_STEP_FINAL_SIGPROV &&
                   provider->padwTrustStepErrors[TRUSTERROR_STEP_FINAL_OBJPROV] == 0 &&
                   provider->padwTrustStepErrors[TRUSTERROR_STEP_FINAL_SIGPROV] == 0;
    }
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    verify(noWindow, &action, &data);
    return accepted;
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
    CSignedProgram program(crypto, image);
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
