// Text between the browser's narrow strings and automation's BSTRs and VARIANTs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <utility>

namespace browser {

std::wstring Wide(const std::string& text);
std::string Narrow(const wchar_t* text);
inline std::string Narrow(const std::wstring& text) { return Narrow(text.c_str()); }

// A fresh BSTR for an out-parameter (the caller frees it); E_OUTOFMEMORY on failure.
HRESULT ReturnBstr(const std::string& text, BSTR* out);

// Owning BSTR.
class CBstr {
public:
    CBstr() noexcept = default;
    explicit CBstr(const std::string& text) : m_b(::SysAllocString(Wide(text).c_str())) {}
    ~CBstr() { ::SysFreeString(m_b); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    CBstr(CBstr&& other) noexcept : m_b(std::exchange(other.m_b, nullptr)) {}
    BSTR get() const noexcept { return m_b; }
    BSTR* put() noexcept
    {
        ::SysFreeString(std::exchange(m_b, nullptr));
        return &m_b;
    }
    std::string str() const { return Narrow(m_b ? m_b : L""); }

private:
    BSTR m_b = nullptr;
};

// Owning VARIANT.
class CVariant {
public:
    CVariant() noexcept { ::VariantInit(&m_v); }
    ~CVariant() { ::VariantClear(&m_v); }
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;
    VARIANT* get() noexcept { return &m_v; }
    const VARIANT* get() const noexcept { return &m_v; }

private:
    VARIANT m_v;
};

// The text a VARIANT holds (BSTR directly or by reference, or converted); "" otherwise.
std::string VariantText(const VARIANT* value);

} // namespace browser
