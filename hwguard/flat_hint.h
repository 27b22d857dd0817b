// The look of the program's hints: flat, white text on the product's blue, shown for the
// controls given to it.
#pragma once

#include <windows.h>

#include <string>

namespace hwguard {

// The hint colour, 0xFF8000 as a COLORREF: red 0, green 0x80, blue 0xFF.
inline constexpr COLORREF kHintColour = 0xFF8000;

class CFlatHint {
public:
    explicit CFlatHint(HWND owner);
    ~CFlatHint();
    CFlatHint(const CFlatHint&) = delete;
    CFlatHint& operator=(const CFlatHint&) = delete;

    void AddHint(HWND control, const char* text);
    HWND Handle() const { return m_tooltip; }

private:
    HWND m_owner;
    HWND m_tooltip;
};

} // namespace hwguard
