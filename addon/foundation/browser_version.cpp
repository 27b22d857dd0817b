/*
 * Turns the browser's version text into two numbers and compares them with fixed releases. Parsing
 * and the two IsVersion tests work on their arguments alone; the functions for the installed
 * browser ask for the registry value at each call and keep no result here.
 */
#include "foundation/browser_version.h"

#include "foundation/names.h"
#include "foundation/settings.h"

#include <windows.h>

#include <limits>

namespace {

// Leading decimal number at pos (saturating, so an absurd version cannot overflow).
unsigned NumberAt(const std::string& text, size_t pos)
{
    unsigned value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const unsigned digit = static_cast<unsigned>(text[pos] - '0');
        // This is value * 10 + digit > max, rearranged so that it cannot overflow. With 32 bits,
        // 429496729 followed by 5 still fits, followed by 6 it saturates.
        if (value > (std::numeric_limits<unsigned>::max() - digit) / 10)
            return std::numeric_limits<unsigned>::max();
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

BrowserVersion InstalledBrowserVersion()
{
    return ParseBrowserVersion(
        ReadRegString(HKEY_LOCAL_MACHINE, names::kBrowserKey, names::kBrowserVersionValue, nullptr));
}

BrowserVersion ParseBrowserVersion(const std::string& text)
{
    BrowserVersion version;
    version.major = NumberAt(text, 0);
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
        version.minor = NumberAt(text, dot + 1);
    return version;
}

bool IsVersionBefore55(const BrowserVersion& version)
{
    // The minor number is compared as a whole number: "5.5" gives 5 and "5.50" gives 50, both not
    // before 5.5, while "5.01" gives 1 and is.
    return version.major < 5 || (version.major == 5 && version.minor < 5);
}

bool IsVersion6OrLater(const BrowserVersion& version)
{
    return version.major >= 6;
}

bool IsBrowserBefore55()
{
    return IsVersionBefore55(InstalledBrowserVersion());
}

bool IsBrowser6OrLater()
{
    return IsVersion6OrLater(InstalledBrowserVersion());
}
