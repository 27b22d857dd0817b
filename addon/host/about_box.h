// The About box (dialog 105): the product's name and version, its credits and how much it
// has blocked so far.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "winlib/handles.h"

#include <windows.h>

#include <string>

class CAboutBox : public winlib::MessageMapped<CAboutBox, CSPDialogBase> {
public:
    CAboutBox();

    static const winlib::MessageTable<CAboutBox>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void EmboldenName();

    winlib::OwnedFont m_nameFont;
};

// The count line: string 32786 with the popups when no other annoyance was counted, else
// string 32813 with both counts.
std::string AboutCountLine(DWORD blockedPopups, DWORD otherAnnoyances);

// Shows the About box modally, owned by owner, with the counts as they are now.
void ShowAboutBox(HWND owner);
