#include "foundation/sp_dialog_base.h"

#include "foundation/addon_icon.h"
#include "foundation/messages.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <vector>

namespace {

constexpr int kToolTipChildId = 9999;
constexpr LPARAM kToolTipAutoPopMs = 30000;
constexpr LPARAM kToolTipInitialMs = 1000;

bool KeyIsDown(int virtualKey) noexcept
{
    // The high bit means the key is down at this moment; the low bit, a press since an earlier
    // call, is masked out.
    return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

} // namespace

CSPDialogBase::CSPDialogBase(UINT resourceId) noexcept : DialogImpl(resourceId), m_nResourceId(resourceId) {}

const winlib::MessageTable<CSPDialogBase>& CSPDialogBase::MessageMap()
{
    static const winlib::MessageEntry<CSPDialogBase> entries[] = {
        {WM_SYSCOMMAND, &CSPDialogBase::OnSysCommand},
        {WM_DESTROY, &CSPDialogBase::OnDestroy},
        {WM_HELP, &CSPDialogBase::OnHelp},
        {DialogHelpMsg(), &CSPDialogBase::OnDialogHelp},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CSPDialogBase::CenterOverOwner() noexcept
{
    const HWND owner = ::GetWindow(Handle(), GW_OWNER);
    RECT outer{};
    RECT own{};
    if (!owner || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &outer) || !::GetWindowRect(Handle(), &own))
        return;
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    ::SetWindowPos(Handle(), nullptr, outer.left + (outer.right - outer.left - width) / 2,
                   outer.top + (outer.bottom - outer.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSPDialogBase::SetDialogIcon() noexcept
{
    ::SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(AddonIcon()));
    ::SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(AddonSmallIcon()));
}

void CSPDialogBase::CreateToolTips(bool fromParent) noexcept
{
    // A second call keeps the control that exists, and with it the tools already added.
    if (m_hWndToolTip)
        return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The parent is the desktop, not the dialog, so destroying the dialog would not take this
    // window along; OnDestroy has to do it.
    m_hWndToolTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_CHILD | TTS_ALWAYSTIP | TTS_BALLOON, 0, 0, 100,
                                      100, ::GetDesktopWindow(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolTipChildId)),
                                      ModuleInstance(), nullptr);
    if (!m_hWndToolTip)
        return;
    // With fromParent set but no parent, the dialog itself is measured. A window 600 pixels wide
    // limits tips to 400, and longer text wraps onto further lines.
    const HWND measured = fromParent && ::GetParent(Handle()) ? ::GetParent(Handle()) : Handle();
    RECT rect{};
    ::GetWindowRect(measured, &rect);
    ::SendMessageA(m_hWndToolTip, TTM_SETMAXTIPWIDTH, 0, (rect.right - rect.left) * 2 / 3);
    ::SendMessageA(m_hWndToolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kToolTipAutoPopMs);
    ::PostMessageA(m_hWndToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, kToolTipInitialMs);
}

bool CSPDialogBase::AddToolTip(int controlId, UINT stringId) noexcept
{
    if (!m_hWndToolTip)
        return false;
    // Loading the string may throw, and an exception leaving this noexcept method would end the
    // process; the caller gets false instead.
    try {
        std::string text = LoadResourceString(stringId);
        TOOLINFOA tool{};
        // The V2 size leaves out the structure's last, reserved field; older common controls
        // reject a tool that includes it.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        // TTF_IDISHWND makes uId a window handle instead of a number. TTF_SUBCLASS lets the
        // tooltip watch the control's mouse messages itself, so the dialog need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(Handle(), controlId));
        tool.hinst = ModuleInstance();
        tool.lpszText = text.data(); // the control keeps its own copy
        return ::SendMessageA(m_hWndToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
    } catch (...) {
        return false;
    }
}

std::string CSPDialogBase::GetItemText(int controlId, bool trim) const
{
    const HWND control = ::GetDlgItem(Handle(), controlId);
    if (!control)
        return std::string();
    // One byte more for the terminating null. The reported length may exceed the real one, so the
    // string is built from the count actually copied; an empty control gives a one-byte buffer and
    // "".
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(control)) + 1);
    const int length = ::GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
    std::string text(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
    return trim ? TrimBlanks(text) : text;
}

LRESULT CSPDialogBase::OnSysCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // The caption's close button and the system menu's Close both mean Cancel, even in a
    // dialog whose Cancel button is missing or disabled (where the dialog manager would
    // do nothing).
    if ((wParam & 0xFFF0) != SC_CLOSE) {
        // Windows uses the low four bits of wParam itself, which is why they are masked off:
        // 0xF063 still compares as SC_CLOSE, 0xF060. Any other command is passed on as not
        // handled.
        handled = false;
        return 0;
    }
    ::PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
}

LRESULT CSPDialogBase::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_hWndToolTip) {
        ::DestroyWindow(m_hWndToolTip);
        // Cleared so that a later AddToolTip or OnHelp sees that there is no control instead of
        // using a dead handle.
        m_hWndToolTip = nullptr;
    }
    handled = false;
    return 0;
}

LRESULT CSPDialogBase::OnHelp(UINT, WPARAM, LPARAM lParam, bool&)
{
    if (!m_hWndToolTip)
        return TRUE;
    // WM_HELP does not say whether a key or the mouse caused it, so the keys themselves are asked.
    // The notice is posted, so this handler returns before the modal box opens.
    if (KeyIsDown(VK_F1) || KeyIsDown(VK_HELP)) {
        ::PostMessageA(Handle(), DialogHelpMsg(), 0, 0);
        return TRUE;
    }
    // Help asked with the mouse on a control: show that control's tooltip at once, then
    // put the usual delay back once the tooltip control has shown it.
    const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
    // For a menu item hItemHandle is a menu handle, which IsWindow turns away.
    if (info && ::IsWindow(static_cast<HWND>(info->hItemHandle))) {
        // The delay goes from the 1000 ms set by CreateToolTips to 0 and back to 1000. The message
        // takes its time in the low word, hence MAKELPARAM.
        const LRESULT delay = ::SendMessageA(m_hWndToolTip, TTM_GETDELAYTIME, TTDT_INITIAL, 0);
        ::SendMessageA(m_hWndToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
        ::PostMessageA(m_hWndToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(delay, 0));
    }
    return TRUE;
}

LRESULT CSPDialogBase::OnDialogHelp(UINT, WPARAM, LPARAM, bool&)
{
    const std::string text = LoadResourceString(IDS_HELP_NOTICE);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    ::MessageBoxA(Handle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}

std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    // For "  ab " first is 2 and last is 3, so two characters are kept. Text of blanks alone has
    // already returned.
    return text.substr(first, last - first + 1);
}
