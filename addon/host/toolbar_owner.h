// What the toolbar asks of the band that owns it: the page shown in its browser window,
// navigation, and the band's answers to the other windows of that browser window.
#pragma once

#include <windows.h>
#include <urlmon.h>

#include <string>

class ToolbarOwner {
public:
    // The address the browser window shows ("" when none).
    virtual std::string PageAddress() const = 0;
    // 0 nothing found on the page, 1 found and left alone, 2 turned off.
    virtual int PageStatus() const = 0;
    virtual void OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow) = 0;
    // Brings a suppressed dialog or download back by revisiting its page.
    virtual void ShowLastPopup(const std::string& originUrl, DWORD category) = 0;
    // The toolbar's width changed: the browser measures the band again.
    virtual void BandInfoChanged() = 0;
    // Takes "FlashEnabled" and "Warnings" afresh.
    virtual void RefreshFlashEnabled() = 0;
    virtual void RefreshWarnings() = 0;
    // The dialog closer left a useless warning alone (closed false) or closed it.
    virtual void WarningDialogSeen(bool closed) = 0;
    // The browser window's security zone manager; nullptr when it could not be had.
    virtual IInternetSecurityManager* SecurityManager() const = 0;
    // A NotifyMsg code the toolbar does not keep itself; handled stays true when answered.
    virtual LRESULT AnswerToolbar(WPARAM argument, LPARAM code, bool& handled) = 0;

protected:
    ~ToolbarOwner() = default;
};
