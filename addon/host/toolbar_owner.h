// What the toolbar asks of the band that owns it: the page shown in its browser window,
// navigation, and the band's answers to the other windows of that browser window.
#pragma once

#include "levels/status_text.h"
#include "options/view_source/view_source_choices.h"

#include <windows.h>
#include <urlmon.h>

#include <string>

class ToolbarOwner {
public:
    // The address the browser window shows ("" when none).
    virtual std::string PageAddress() const = 0;
    // 0 nothing found on the page, 1 found and left alone, 2 turned off.
    virtual int PageStatus() const = 0;
    // The page status with its masks, as its text is made from them.
    virtual PageStatusFacts PageStatusNow() const = 0;
    virtual void OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow) = 0;
    // Brings a suppressed dialog or download back by revisiting its page.
    virtual void ShowLastPopup(const std::string& originUrl, DWORD category) = 0;
    // The page loads again, as "AskRefresh" says (always, after asking, or never).
    virtual void RefreshPage() = 0;
    // The toolbar's width changed: the browser measures the band again.
    virtual void BandInfoChanged() = 0;
    // Takes "FlashEnabled" and "Warnings" afresh.
    virtual void RefreshFlashEnabled() = 0;
    virtual void RefreshWarnings() = 0;
    // Scans every frame of the page again (rescan: walks them whole).
    virtual void ScanAllFrames(bool rescan) = 0;
    // The rescan tick: new movies and timers of the settling page, and the ad boxes.
    virtual void CheckPageAds() = 0;
    // The add-on was switched off (scan false) or on: the page trackers are dropped, or
    // built again on every frame and each page scanned.
    virtual void RebuildTrackers(bool scan) = 0;
    // "Play all flash movies on this page" and "Stop all animations".
    virtual void PlayAllFlash() = 0;
    virtual void StopAllAnimations() = 0;
    // The dialog closer left a useless warning alone (closed false) or closed it.
    virtual void WarningDialogSeen(bool closed) = 0;
    // Opens the source of every frame of the page as chosen.
    virtual void ViewSourceOfFrames(const ViewSourceChoices& choices) = 0;
    // The browser window's security zone manager; nullptr when it could not be had.
    virtual IInternetSecurityManager* SecurityManager() const = 0;
    // A NotifyMsg code the toolbar does not keep itself; handled stays true when answered.
    virtual LRESULT AnswerToolbar(WPARAM argument, LPARAM code, bool& handled) = 0;

protected:
    ~ToolbarOwner() = default;
};
