#include "winlib/bstr.h"

#include <climits>

namespace winlib {

namespace {

BSTR AllocFromNarrow(const char* text, std::size_t length) noexcept
{
    if (length > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    const int narrowLength = static_cast<int>(length);
    const int wideLength =
        narrowLength ? ::MultiByteToWideChar(CP_ACP, 0, text, narrowLength, nullptr, 0) : 0;
    if (narrowLength && !wideLength)
        return nullptr;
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
    return NarrowFromWide(bstr, ::SysStringLen(bstr));
}

std::string NarrowFromWide(const wchar_t* text, std::size_t length)
{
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
