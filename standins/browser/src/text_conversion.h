// Text between the browser's narrow strings and automation's wide strings and VARIANTs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace browser {

std::wstring Wide(const std::string& text);
std::string Narrow(const wchar_t* text);
inline std::string Narrow(const std::wstring& text) { return Narrow(text.c_str()); }

// A fresh BSTR for an out-parameter (the caller frees it); E_OUTOFMEMORY on failure.
HRESULT ReturnBstr(const std::string& text, BSTR* out);

// The text a VARIANT holds (BSTR directly or by reference, or converted); "" otherwise.
std::string VariantText(const VARIANT* value);

} // namespace browser
