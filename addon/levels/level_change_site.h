// What changing the level or a switch asks of the window where the user acted: the
// questions it puts to the user, and how it tells every browser window of the change.
// CICUserLevelSite does it all the real way; the toolbar adds the refresh of its own page.
#pragma once

#include <windows.h>

#include <string>

class LevelChangeSite {
public:
    // The system-wide settings broadcast: browsers re-read their settings.
    virtual void BroadcastSettingChange() = 0;
    // A notification code to the toolbar of every browser window, in every process.
    virtual void NotifyToolbars(LPARAM code) = 0;
    // "Disabled" changed: every toolbar and every open dialog of the add-on.
    virtual void NotifyDisabledChanged() = 0;
    // "Do you wish to activate <name>?" — true for OK.
    virtual bool ConfirmActivate(const std::string& levelName) = 0;
    // The administrator keeps this switch as it is.
    virtual void ShowNotAuthorized() = 0;
    // The page of the window where the user acted loads again (as "AskRefresh" says).
    virtual void RefreshOwnPage() = 0;

protected:
    ~LevelChangeSite() = default;
};

class CICUserLevelSite : public LevelChangeSite {
public:
    // The questions are owned by the window (the foreground window when it is null).
    explicit CICUserLevelSite(HWND owner) : m_hWndOwner(owner) {}
    virtual ~CICUserLevelSite() = default;

    void BroadcastSettingChange() override;
    void NotifyToolbars(LPARAM code) override;
    void NotifyDisabledChanged() override;
    bool ConfirmActivate(const std::string& levelName) override;
    void ShowNotAuthorized() override;
    // A window without a page of its own (the options sheet) has none to refresh: the
    // other windows refresh on the notification.
    void RefreshOwnPage() override {}

protected:
    HWND Owner() const;

private:
    HWND m_hWndOwner;
};
