/*
 * Converts between narrow text in the system's ANSI code page and wide strings. Each conversion
 * asks Windows for the length first, allocates, and then converts into the buffer. Going to wide
 * text, a failure gives a null BSTR; coming back, ordinary text may lose characters without
 * notice, while an address also reports whether it survived exactly.
 */
#include "winlib/bstr.h"

#include <climits>
#include <string_view>

namespace winlib {

namespace {

BSTR AllocFromNarrow(const char* text, std::size_t length) noexcept
{
    if (length > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    const int narrowLength = static_cast<int>(length);
    // The API treats a length of 0 as an error, so empty text skips the call and still gets a
    // valid, empty BSTR. Null is left to mean failure.
    const int wideLength =
        narrowLength ? ::MultiByteToWideChar(CP_ACP, 0, text, narrowLength, nullptr, 0) : 0;
    if (narrowLength && !wideLength)
        return nullptr;
    // Reserves wideLength characters and adds the terminator itself; the characters are filled in
    // below.
    BSTR bstr = ::SysAllocStringLen(nullptr, static_cast<UINT>(wideLength));
    if (bstr && wideLength)
        ::MultiByteToWideChar(CP_ACP, 0, text, narrowLength, bstr, wideLength);
    return bstr;
}

} // namespace

Bstr::Bstr(const char* text) noexcept
    : m_bstr(AllocFromNarrow(text ? text : "", text ? std::char_traits<char>::length(text) : 0))
{
}

Bstr::Bstr(const std::string& text) noexcept : m_bstr(AllocFromNarrow(text.data(), text.size())) {}

std::string Bstr::BstrToString(BSTR bstr)
{
    // A null BSTR has length 0 and becomes an empty string.
    return NarrowFromWide(bstr, ::SysStringLen(bstr));
}

NarrowAddress Bstr::BstrToAddress(BSTR bstr)
{
    return AddressFromWide(bstr, ::SysStringLen(bstr));
}

NarrowAddress AddressFromWide(const wchar_t* text, std::size_t length)
{
    NarrowAddress address;
    if (!text)
        return address;
    // An address ends at its first null character: of L"ab\0cd" with length 5 only the first 2
    // characters are converted.
    const std::size_t nul = std::wstring_view(text, length).find(L'\0');
    if (nul != std::wstring_view::npos)
        length = nul;
    if (!length || length > static_cast<std::size_t>(INT_MAX))
        return address;
    // The Unicode code pages map every character and refuse both the flag and the question.
    const UINT codePage = ::GetACP();
    const bool unicode = codePage == CP_UTF8 || codePage == CP_UTF7;
    // Without this flag Windows may put in a similar-looking character and not report it, turning
    // the text into a different address.
    DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL defaultUsed = FALSE;
    BOOL* const askDefault = unicode ? nullptr : &defaultUsed;
    const int wideLength = static_cast<int>(length);
    int narrowLength = ::WideCharToMultiByte(CP_ACP, flags, text, wideLength, nullptr, 0, nullptr, askDefault);
    if (!narrowLength && ::GetLastError() == ERROR_INVALID_FLAGS) {
        // Windows 95, 98 and Me know no such flag; an address lost here would pass for none.
        flags = 0;
        narrowLength = ::WideCharToMultiByte(CP_ACP, flags, text, wideLength, nullptr, 0, nullptr, askDefault);
    }
    address.text.assign(static_cast<std::size_t>(narrowLength), '\0');
    if (narrowLength)
        ::WideCharToMultiByte(CP_ACP, flags, text, wideLength, &address.text[0], narrowLength, nullptr, askDefault);
    // False when the conversion failed or a default character was put in. For the Unicode code
    // pages only the length decides, as defaultUsed is never set.
    address.exact = narrowLength && !defaultUsed;
    return address;
}

std::string NarrowFromWide(const wchar_t* text, std::size_t length)
{
    // Unlike AddressFromWide this keeps embedded nulls. Null, empty and overlong input all give an
    // empty string.
    if (!text || !length || length > static_cast<std::size_t>(INT_MAX))
        return std::string();
    const int wideLength = static_cast<int>(length);
    const int narrowLength =
        ::WideCharToMultiByte(CP_ACP, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(narrowLength), '\0');
    if (narrowLength)
        ::WideCharToMultiByte(CP_ACP, 0, text, wideLength, &result[0], narrowLength, nullptr, nullptr);
    return result;
}

} // namespace winlib
