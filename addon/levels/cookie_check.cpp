/*
 * Answers in two ways whether cookies are involved: by asking WinINet about one address, or by
 * walking the privacy records that a site object offers. Both give false when the question cannot
 * be answered.
 */
#include "levels/cookie_check.h"

#include "foundation/no_case.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

#include <windows.h>
#include <wininet.h>
#include <mshtml.h>
#include <servprov.h>

namespace {

// The record flag of an address that has cookies.
constexpr DWORD kRecordHasCookies = 0x1;
// A list longer than any page loads is not walked to its end.
constexpr int kRecordLimit = 10000;

} // namespace

bool HasCookies(const std::string& address)
{
    // Script addresses and the blank page are answered without asking WinINet.
    if (address.empty() || StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:") ||
        EqualsNoCase(address, "about:blank"))
        return false;
    DWORD size = 0;
    // With no buffer, the call only reports the size needed. Either a nonzero size or the
    // "insufficient buffer" error means that there are cookies.
    if (::InternetGetCookieA(address.c_str(), nullptr, nullptr, &size))
        return size != 0;
    return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

bool PrivacyRecordsShowCookies(IUnknown* site)
{
    const auto provider = winlib::QueryAs<IServiceProvider>(site, IID_IServiceProvider);
    winlib::ComPtr<IEnumPrivacyRecords> records;
    if (!provider ||
        FAILED(provider->QueryService(__uuidof(IEnumPrivacyRecords), __uuidof(IEnumPrivacyRecords),
                                      reinterpret_cast<void**>(records.put()))) ||
        !records || FAILED(records->Reset()))
        return false;
    for (int k = 0; k < kRecordLimit; ++k) {
        // Fresh strings in each pass let the previous record's be released.
        winlib::Bstr url;
        winlib::Bstr policy;
        LONG reserved = 0;
        DWORD flags = 0;
        // Anything but S_OK, the end of the list included, stops the walk.
        if (records->Next(url.put(), policy.put(), &reserved, &flags) != S_OK)
            return false;
        if (flags & kRecordHasCookies)
            return true;
    }
    return false;
}
