// Taking addresses apart with the platform's URL functions, and the canonical forms in
// which the add-on compares, shows and stores them.
#pragma once

#include "foundation/address_forms.h"
#include "foundation/url_parts.h"

#include <windows.h>
#include <wininet.h>

#include <string>

// Canonicalises the address (only the ICU_* bits 0x3E000000 of flags are passed on) and
// cracks the result into the caller's record, whose buffers the caller provides. On
// failure scheme is kSchemeUnknown and port 0.
bool CrackUrl(const char* address, URL_COMPONENTSA& parts, int& scheme, INTERNET_PORT& port, DWORD flags);

// Scheme, host, path and port of an address, canonicalised in browser mode, or decoded
// when decode is set. False (and parts left empty) when it cannot be cracked.
bool CrackUrlParts(const std::string& address, bool decode, UrlParts& parts);

// Scheme prefix + host + path (no port, user name or password); "" when not crackable.
std::string NormalizeUrl(const std::string& address, bool decode);
// NormalizeUrl cut after its last "/".
std::string FolderUrl(const std::string& address, bool decode);
// Scheme prefix + host + the path up to its first "/"; "" when not crackable.
std::string ServerUrl(const std::string& address, bool decode);
// The host of the decoded address; "" when not crackable.
std::string HostOf(const std::string& address);
// DomainPattern of HostOf, or the host itself when it has no domain form.
std::string DomainOf(const std::string& address);

// The address canonicalised with decoding and without encoding; unchanged when the
// platform refuses it.
std::string CanonicalizeDecoded(const std::string& address);
// The address canonicalised in the browser's own mode; unchanged when refused.
std::string CanonicalizeForBrowser(const std::string& address);
