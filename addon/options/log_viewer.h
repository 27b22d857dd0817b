// The activity log window (dialog 226): the popups and dialogs the add-on suppressed,
// newest first. From it the user opens a popup's address or the page that asked for it,
// puts the asking site on the allow list, mails the log and clears it. One per browser
// window, modeless, kept by the toolbar through its window handle alone: the object
// belongs to its window and goes with it, so that a window destroyed while one of its own
// dialogs is up (the add-site dialog, the mail) never leaves that dialog's caller running
// in freed memory. The toolbar passes on NotifyMsg code 3 (switched on or off: the buttons
// again) and code 6 (the log changed: the list again); the window posts code 4 to the
// toolbar when the user closes it (the toolbar destroys it) and code 5 once it is gone. The
// host must outlive the window.
#pragma once

#include "foundation/aw_resize_mixin.h"
#include "foundation/sp_dialog_base.h"
#include "options/log_viewer_rows.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

class LogViewerHost;

class CLogViewer : public winlib::MessageMapped<CLogViewer, CSPDialogBase>, private CAWResizeMixin {
public:
    explicit CLogViewer(LogViewerHost& host);

    static const winlib::MessageTable<CLogViewer>& MessageMap();

    // A new window, owned by owner, shown; null when it cannot be made.
    static HWND Open(LogViewerHost& host, HWND owner);

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSizing(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroyViewer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotifyMsg(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND List() const noexcept;
    void AddColumns();
    void SizeColumns();
    int Selection() const;
    void FillList();
    void UpdateButtons();
    void Select(int row);
    void UpdateSelectionButtons();
    bool ButtonEnabled(int id) const;
    void OnDoubleClick(const NMITEMACTIVATE& activate);

    void GoToDestination();
    void GoToSource();
    void AllowSite();
    void ClearLog();
    void Close();

    LogViewerHost& m_host;
    std::vector<LogViewerRow> m_rows;
    bool m_bFilling = false; // the list's own notices while it is filled change nothing
};
