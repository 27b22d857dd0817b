/*
 * Passes each announcement on to the shared notification helpers and puts the activation question
 * to the user in a modal message box.
 */
#include "levels/level_change_site.h"

#include "foundation/format_text.h"
#include "foundation/messages.h"
#include "foundation/notify.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

HWND CICUserLevelSite::Owner() const
{
    // The stored window may have been destroyed since this object was made, so the handle is
    // tested on each use; a dead one is treated like a null one.
    return m_hWndOwner && ::IsWindow(m_hWndOwner) ? m_hWndOwner : ::GetForegroundWindow();
}

void CICUserLevelSite::BroadcastSettingChange()
{
    BroadcastIESettingChange();
}

void CICUserLevelSite::NotifyToolbars(LPARAM code)
{
    NotifyAllToolbars(code);
}

void CICUserLevelSite::NotifyDisabledChanged()
{
    NotifyInstances(kNotifyRefreshEnabled);
}

bool CICUserLevelSite::ConfirmActivate(const std::string& levelName)
{
    const std::string text = FillPlaceholders(LoadResourceString(IDS_ACTIVATE_LEVEL), {levelName});
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    return ::MessageBoxA(Owner(), text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CICUserLevelSite::ShowNotAuthorized()
{
    ::ShowNotAuthorized(Owner());
}
