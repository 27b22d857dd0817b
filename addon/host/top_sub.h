// The subclass of a browser frame while the toolbar placement works its View menu: it
// turns the View menu into one that leads to the Toolbars submenu alone, clicks the
// add-on's entry there when its check mark says so (the toolbar lock taken off and put
// back around the click), ends the automation on any timer and puts the frame back where
// it was when it closes. It goes with the frame, or earlier when the robot window lets go.
#pragma once

#include "winlib/window_subclass.h"

#include <windows.h>

// The automation runs once at a time in a process: its step and the frame's rectangle
// before the automation moved it.
struct PlacementProgress {
    int step = 0;
    RECT frameRect{};
};
PlacementProgress& Progress() noexcept;

class CTopSub : public winlib::SubclassImpl<CTopSub> {
public:
    static constexpr UINT_PTR kMenuTimerId = 1001;
    static constexpr UINT_PTR kEndTimerId = 999;

    CTopSub(HWND robot, DWORD mode) noexcept : m_robot(robot), m_mode(mode) {}

    static const winlib::MessageTable<CTopSub>& MessageMap();

private:
    LRESULT OnInitMenuPopup(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPopupState(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void OnFinalMessage(HWND hwnd) override;

    void ReduceViewMenu(HMENU menu);
    void WorkToolbarsMenu(HMENU menu);
    void Finish();

    HWND m_robot;
    DWORD m_mode;
    int m_popupsSeen = 0;
};
