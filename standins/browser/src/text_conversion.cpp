/*
 * Converts between ANSI code page strings, wide strings, BSTRs and VARIANTs; both string
 * directions ask the system for the length first and convert in a second call.
 */
#include "text_conversion.h"

namespace browser {

std::wstring Wide(const std::string& text)
{
    // MultiByteToWideChar fails on an input length of zero.
    if (text.empty())
        return std::wstring();
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &result[0], length);
    return result;
}

std::string Narrow(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
    // An input length of -1 makes the count include the terminator: "ab" gives 3 and is cut back
    // to 2.
    result.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return result;
}

// Empty text gives a zero-length BSTR, not a null one.
HRESULT ReturnBstr(const std::string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = ::SysAllocString(Wide(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

std::string VariantText(const VARIANT* value)
{
    if (!value)
        return std::string();
    // A reference to another VARIANT is followed by recursion.
    if (value->vt == (VT_BYREF | VT_VARIANT))
        return VariantText(value->pvarVal);
    if (value->vt == VT_BSTR)
        return Narrow(value->bstrVal ? value->bstrVal : L"");
    if (value->vt == (VT_BYREF | VT_BSTR))
        return Narrow(value->pbstrVal && *value->pbstrVal ? *value->pbstrVal : L"");
    if (value->vt == VT_EMPTY || value->vt == VT_NULL)
        return std::string();
    // Converted into a local VARIANT, so the caller's stays unchanged; a failed conversion yields
    // an empty string.
    VARIANT converted;
    ::VariantInit(&converted);
    std::string result;
    if (SUCCEEDED(::VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_BSTR)))
        result = Narrow(converted.bstrVal ? converted.bstrVal : L"");
    ::VariantClear(&converted);
    return result;
}

} // namespace browser
