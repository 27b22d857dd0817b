// Whether an upgrade program really comes from the maker. A name or a code in a version
// resource can be copied into any program, so the program must carry the maker's own
// signature: the platform's signature check has to pass it, its signer's public key must be
// the one this machine pins, and the digests the signature vouches for must be the program's
// own. The platform's check alone is not enough everywhere (Wine's accepts any signer, and a
// file whose stored digest was rewritten to match), so the digests are compared here too.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CMakerSignatureCheck {
public:
    // pinnedKey: the SHA-256 of the maker's subject public key info, in hex; a check
    // pinned to nothing (the shipped default) passes no program.
    explicit CMakerSignatureCheck(std::string pinnedKey);
    // Pinned by the machine's UpgradeSignerKey (HKLM only: the user cannot change it).
    static CMakerSignatureCheck FromMachineSetting();

    // path names the program and file is open on it so that nobody can change it; image
    // holds its bytes as read through file. version: the version the program is announced
    // as, which its authenticity code must name.
    bool IsGenuine(const std::string& path, HANDLE file, const std::vector<BYTE>& image,
                   const std::string& version) const;

private:
    const std::string m_pinnedKey;
};
