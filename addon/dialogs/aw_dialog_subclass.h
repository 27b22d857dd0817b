// The subclass of every system dialog a browser thread creates. When the dialog is set up
// it finds out which of the browser's dialogs it is and asks the band window of its browser
// window whether the page raised it unasked; such a dialog never becomes visible and is
// dismissed, logged and counted. An "Add Favorite" dialog stays invisible until its band
// has decided (the decision waits for the dialog's first timer tick, so that the browser's
// own menu command, if that is what opened it, is known to be running). A dialog that a
// registered guard watches (DialogGuardFactory) gets its recheck tick and its Yes and No
// through the watch.
#pragma once

#include "dialogs/dialog_guard.h"
#include "winlib/window_subclass.h"

#include <windows.h>

#include <memory>

class CAWDialogSubclass : public winlib::SubclassImpl<CAWDialogSubclass> {
public:
    // Attaches a subclass to a dialog window being created on this thread; the object goes
    // with the window.
    static void AttachTo(HWND dialog);

    static const winlib::MessageTable<CAWDialogSubclass>& MessageMap();

    ~CAWDialogSubclass() override;

private:
    CAWDialogSubclass() = default;

    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPopupState(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnShowWindow(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPositionChanging(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnKeepHidden(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // The steps of WM_INITDIALOG once the dialog's own handler has set it up.
    void CloseUselessWarning(HWND band);
    void JudgeScriptDialog(HWND band, DWORD kind);
    void EnterHiddenUntilDecided();
    void DecideAddFavorite();
    void ShowAgain();
    void DismissOwned();

    void StartTimer();
    void StopTimer();
    void RemoveWaitingNotices();
    void ClearVisibleStyle();
    void HideForGood();
    HWND BandWindow() const;
    // Undecided, or judged unsolicited: the modal loop must not show the dialog meanwhile.
    bool IsKeptHidden() const noexcept { return m_bHiddenUntilDecided || m_bClosing; }

    void OnFinalMessage(HWND hwnd) override;

    HWND m_hWndFallbackFrame = nullptr;
    std::unique_ptr<GuardedDialog> m_guard;
    bool m_bOwned = false;
    bool m_bHiddenUntilDecided = false;
    bool m_bClosing = false;
    bool m_bStyleStripped = false;
    unsigned m_nRetries = kTimerStopped;
    HWND m_hWndRestore = nullptr; // enabled and raised once the dialog is gone

    static constexpr unsigned kTimerStopped = 99999999;
};
