#include "foundation/click_warning.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <vector>

namespace {

constexpr DWORD kAskFSAbsent = 0xFFFFFFFF;
bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

} // namespace

CClickWarning::CClickWarning(UINT dialogId) : MessageMapped(dialogId) {}

const winlib::MessageTable<CClickWarning>& CClickWarning::MessageMap()
{
    static const winlib::MessageEntry<CClickWarning> entries[] = {
        {WM_INITDIALOG, &CClickWarning::OnInitDialog},
        {WM_ERASEBKGND, &CClickWarning::OnEraseBackground},
        {WM_CTLCOLORSTATIC, &CClickWarning::OnControlColor},
        {WM_CTLCOLORBTN, &CClickWarning::OnControlColor},
        {WM_DRAWITEM, &CClickWarning::OnDrawItem},
        {WM_COMMAND, &CClickWarning::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CClickWarning::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    if (ResourceId() == IDD_FULL_SCREEN) {
        const bool stored = ReadSettingDword(setting::AskFS.name, kAskFSAbsent) != kAskFSAbsent;
        ::CheckRadioButton(Handle(), IDC_REMEMBER_ANSWER, IDC_ASK_AGAIN, stored ? IDC_ASK_AGAIN : IDC_REMEMBER_ANSWER);
    }
    m_look.Attach(Handle());
    return TRUE;
}

LRESULT CClickWarning::OnEraseBackground(UINT, WPARAM wParam, LPARAM, bool&)
{
    return m_look.EraseBackground(Handle(), reinterpret_cast<HDC>(wParam));
}

LRESULT CClickWarning::OnControlColor(UINT, WPARAM wParam, LPARAM, bool&)
{
    return m_look.ControlColor(reinterpret_cast<HDC>(wParam));
}

LRESULT CClickWarning::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (m_look.DrawBanner(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return TRUE;
    handled = false;
    return FALSE;
}

LRESULT CClickWarning::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    if (id != IDCANCEL && id != IDYES && id != IDNO) {
        handled = false;
        return 0;
    }
    if (ResourceId() == IDD_FULL_SCREEN)
        m_dwResult = !Checked(Handle(), IDC_REMEMBER_ANSWER) ? 2 : (id == IDYES ? 1 : 0);
    else
        m_dwResult = Checked(Handle(), IDC_DONT_ASK_AGAIN) ? 1 : 0;
    EndDialog(id);
    return 0;
}

bool AskFullScreen()
{
    CClickWarning question(IDD_FULL_SCREEN);
    const INT_PTR button = question.DoModal(::GetActiveWindow());
    if (button == -1)
        return false; // never shown: nothing was answered
    WriteSetting(setting::AskFS, question.Result());
    return button == IDYES;
}
