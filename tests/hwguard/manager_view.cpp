/*
 * Reads the manager window through its controls and operates it with window messages. Look
 * collects lamps, status, buttons and progress bar into one ManagerLook; what was read is not
 * kept, so each call describes the moment it is made. Choose sends its messages and is done on
 * return, while Click only posts, so its effect shows once the form's thread has handled the
 * message.
 */
#include "manager_view.h"

#include "resource.h"

#include <commctrl.h>

namespace hwtest {

std::string ManagerLook::Describe() const
{
    auto onOff = [](bool enabled) { return enabled ? "enabled" : "disabled"; };
    std::string text = "lamp=" + lamp + " status=\"" + status + "\" stop=" + onOff(stopEnabled) +
                       " reset=" + onOff(resetEnabled) + " apply=" + onOff(applyEnabled);
    text += progressVisible ? " progress=" + std::to_string(progress) + "/40" : " progress=hidden";
    return text;
}

ManagerLook CManagerView::Look() const
{
    ManagerLook look;
    const struct {
        int id;
        const char* name;
    } lamps[] = {{IDC_imgGreen, "green"}, {IDC_imgYellow, "yellow"}, {IDC_imgRed, "red"}};
    // Shown or hidden as a control, whether or not the form itself is on the screen.
    auto shown = [this](int id) {
        return (::GetWindowLongPtrA(::GetDlgItem(m_form, id), GWL_STYLE) & WS_VISIBLE) != 0;
    };
    // Lamps are joined instead of stopping at the first, so two lit at once show up as
    // "green+red".
    for (const auto& lamp : lamps) {
        if (shown(lamp.id))
            look.lamp += (look.lamp.empty() ? "" : "+") + std::string(lamp.name);
    }
    if (look.lamp.empty())
        look.lamp = "none";
    char status[256] = {};
    ::GetWindowTextA(::GetDlgItem(m_form, IDC_lblStatus), status, sizeof(status));
    look.status = status;
    look.stopEnabled = Enabled(IDC_btnStop);
    look.resetEnabled = Enabled(IDC_btnStart);
    look.applyEnabled = Enabled(IDC_btnOk);
    HWND bar = ::GetDlgItem(m_form, IDC_pbMain);
    look.progressVisible = shown(IDC_pbMain);
    look.progress = static_cast<int>(::SendMessageA(bar, PBM_GETPOS, 0, 0));
    return look;
}

bool CManagerView::Checked(int id) const
{
    return ::SendMessageA(::GetDlgItem(m_form, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string CManagerView::StartupChoice() const
{
    std::string choice;
    const struct {
        int id;
        const char* name;
    } radios[] = {{IDC_optAuto, "auto"}, {IDC_optManual, "manual"}, {IDC_optDisabled, "disabled"}};
    for (const auto& radio : radios)
        if (Checked(radio.id))
            choice += (choice.empty() ? "" : "+") + std::string(radio.name);
    return choice.empty() ? "none" : choice;
}

// Posting keeps the caller free while a handler waits or opens a window. Whether the control is
// enabled is not checked here.
void CManagerView::Click(int id) const
{
    ::PostMessageA(m_form, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(m_form, id)));
}

void CManagerView::Choose(int radioId) const
{
    // BM_SETCHECK on one radio button does not clear the others, so all three are set. An id that
    // matches none of them, such as 0, clears them all.
    for (int id : {IDC_optAuto, IDC_optManual, IDC_optDisabled})
        ::SendMessageA(::GetDlgItem(m_form, id), BM_SETCHECK, id == radioId ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace hwtest
