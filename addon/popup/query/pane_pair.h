// The frame of the popup query and add-site dialogs holds two child panes, a basic and an
// advanced form of the same question, and shows one of them at a time: the frame takes
// the shown pane's size, the other pane is hidden and disabled. Which one opens first is
// the user's last choice (ShowAdvanced).
#pragma once

#include "foundation/sp_dialog_base.h"

#include <windows.h>

class CPanePair {
public:
    CPanePair(CSPDialogBase& basic, CSPDialogBase& advanced) noexcept : m_basic(basic), m_advanced(advanced) {}
    CPanePair(const CPanePair&) = delete;
    CPanePair& operator=(const CPanePair&) = delete;

    // From the frame's WM_INITDIALOG: creates both panes inside the frame, shows one and
    // centres the frame over its owner. False when a pane cannot be created.
    bool Create(HWND frame, bool showAdvanced);
    // The user switched forms: remembered in ShowAdvanced for the next dialog.
    void Switch(bool advanced);
    bool ShowsAdvanced() const noexcept { return m_bAdvanced; }

private:
    void Apply();

    CSPDialogBase& m_basic;
    CSPDialogBase& m_advanced;
    HWND m_hWndFrame = nullptr;
    bool m_bAdvanced = false;
};
