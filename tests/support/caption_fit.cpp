/*
 * Measures a control's text with DrawText in calculation mode and compares the result with the
 * client area. Static controls that wrap are measured at their width and checked for height too;
 * other controls are measured as one line.
 */
#include "caption_fit.h"

namespace test {
namespace {

bool WrapsWords(HWND control)
{
    char className[16] = {};
    ::GetClassNameA(control, className, sizeof className);
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    const LONG kind = style & SS_TYPEMASK;
    // The class has to be checked too: SS_LEFT is 0, and in other classes the same low style bits
    // mean something else.
    return lstrcmpiA(className, "Static") == 0 && (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
}

} // namespace

std::string CaptionOverflow(HWND control, int room)
{
    char text[1024] = {};
    ::GetWindowTextA(control, text, sizeof text);
    RECT client{};
    ::GetClientRect(control, &client);
    const int width = client.right - room;
    const bool wraps = WrapsWords(control);
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    if (::GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX && wraps)
        format |= DT_NOPREFIX;

    const HDC dc = ::GetDC(control);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    // When wrapping, the width goes in as the limit and the height comes out. A single word wider
    // than that still widens the rectangle, so the width check applies to wrapped text too.
    RECT needed{0, 0, wraps ? width : 0, 0};
    ::DrawTextA(dc, text, -1, &needed, format);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);

    if (needed.right > width)
        return "\"" + std::string(text) + "\" needs " + std::to_string(needed.right) + " pixels of width, has " +
               std::to_string(width);
    if (wraps && needed.bottom > client.bottom)
        return "\"" + std::string(text) + "\" needs " + std::to_string(needed.bottom) + " pixels of height, has " +
               std::to_string(client.bottom);
    return "";
}

} // namespace test
