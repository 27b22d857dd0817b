// What the activity log window asks of the toolbar that opened it: its browser window
// opens addresses and mails the log, and the toolbar hears when the window closes.
#pragma once

#include <windows.h>

#include <string>

class LogViewerHost {
public:
    // Opens the address in a new browser window, of that page size when extent is given.
    virtual void OpenInNewWindow(const std::string& url, const SIZE* extent) = 0;
    // Hands the log file to the user's mail program, with the viewer as the dialogs' parent.
    virtual void MailLog(HWND viewer) = 0;
    // The window that gets the viewer's NotifyMsg codes 4 and 5.
    virtual HWND NotifyWindow() const = 0;

protected:
    ~LogViewerHost() = default;
};
