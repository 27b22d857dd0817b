/*
 * Creates one tooltip window for an owner, sets its colours, width and margins, and registers
 * controls with it.
 */
#include "flat_hint.h"

#include "winlib/module_instance.h"

#include <commctrl.h>

namespace hwguard {

CFlatHint::CFlatHint(HWND owner)
    : m_owner(owner),
      m_tooltip(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  winlib::ModuleInstance(), nullptr))
{
    // Without a tooltip window the object stays usable: AddHint does nothing and the destructor
    // has nothing to destroy.
    if (!m_tooltip)
        return;
    ::SendMessageA(m_tooltip, TTM_SETTIPBKCOLOR, kHintColour, 0);
    ::SendMessageA(m_tooltip, TTM_SETTIPTEXTCOLOR, RGB(255, 255, 255), 0);
    // Long hints wrap instead of running across the screen.
    ::SendMessageA(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
    const RECT margins{4, 3, 4, 3};
    ::SendMessageA(m_tooltip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
}

CFlatHint::~CFlatHint()
{
    if (m_tooltip)
        ::DestroyWindow(m_tooltip);
}

void CFlatHint::AddHint(HWND control, const char* text)
{
    if (!m_tooltip)
        return;
    TOOLINFOA tool{};
    // The size of the structure's first version, which older common controls accept too.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    // The id is the control's window handle, and the tooltip subclasses the control to see its
    // mouse messages, so the owner need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    ::SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace hwguard
