#include "levels/cookie_check.h"

#include "foundation/no_case.h"

#include <windows.h>
#include <wininet.h>

bool HasCookies(const std::string& address)
{
    if (address.empty() || StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:") ||
        EqualsNoCase(address, "about:blank"))
        return false;
    DWORD size = 0;
    if (::InternetGetCookieA(address.c_str(), nullptr, nullptr, &size))
        return size != 0;
    return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}
