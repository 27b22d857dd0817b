// Owning automation string (BSTR), and the conversions between BSTRs and our narrow
// strings in the system code page. A null BSTR counts as the empty string, as
// automation treats it.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <utility>

namespace winlib {

// A page address in the system code page. It ends at the address's first NUL: the
// platform's narrow calls see no more, so nothing else may either. exact is false when a
// character has no equivalent in the code page: "?" stands in its place, and the address
// counts as unparsable. The nearest look-alike ("best fit") could turn one site's name into
// another's.
struct NarrowAddress {
    std::string text;
    bool exact = true;
};

class Bstr {
public:
    Bstr() noexcept = default;
    // Converts from the system code page; null when out of memory.
    explicit Bstr(const char* text) noexcept;
    explicit Bstr(const std::string& text) noexcept;
    ~Bstr() { reset(); }

    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : m_bstr(other.release()) {}
    Bstr& operator=(Bstr&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    // Takes over a string the caller owns (e.g. one returned by a get_ method).
    static Bstr Adopt(BSTR bstr) noexcept
    {
        Bstr result;
        result.m_bstr = bstr;
        return result;
    }

    BSTR get() const noexcept { return m_bstr; }
    explicit operator bool() const noexcept { return m_bstr != nullptr; }
    UINT length() const noexcept { return ::SysStringLen(m_bstr); }
    std::string ToString() const { return BstrToString(m_bstr); }
    NarrowAddress ToAddress() const { return BstrToAddress(m_bstr); }

    // Hands the string to the caller (for returning it through an out-parameter).
    BSTR release() noexcept { return std::exchange(m_bstr, nullptr); }
    void reset(BSTR bstr = nullptr) noexcept
    {
        const BSTR old = std::exchange(m_bstr, bstr);
        if (old && old != bstr)
            ::SysFreeString(old);
    }
    // For APIs that return a string through BSTR*; frees the current one first.
    BSTR* put() noexcept
    {
        reset();
        return &m_bstr;
    }

    // The narrow form of any BSTR (embedded nulls kept); empty for null.
    static std::string BstrToString(BSTR bstr);
    // The narrow form of a BSTR that holds a page address; empty for null.
    static NarrowAddress BstrToAddress(BSTR bstr);

private:
    BSTR m_bstr = nullptr;
};

// Converts wide text of the given length to the system code page.
std::string NarrowFromWide(const wchar_t* text, std::size_t length);
// Converts a page address of the given length to the system code page.
NarrowAddress AddressFromWide(const wchar_t* text, std::size_t length);

} // namespace winlib
