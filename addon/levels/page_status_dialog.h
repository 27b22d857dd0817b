// The "Web page status" dialog: what the add-on turned off on the page and what it found and
// left alone, each element with its picture beside its line. Sized to its text, centred in
// the work area, closed by "Close" or Esc.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "levels/status_text.h"

#include <windows.h>
#include <commctrl.h>

class CPageStatus : public winlib::MessageMapped<CPageStatus, CSPDialogBase> {
public:
    // images: the toolbar's pictures, which the element pictures are.
    CPageStatus(const PageStatusFacts& facts, HIMAGELIST images);

    static const winlib::MessageTable<CPageStatus>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    StatusReport m_report;
    HIMAGELIST m_images;
    RECT m_textArea{};
};

// Paints the report's text into `area` with each element's picture beside its line, 27
// pixels left of the text; the dialog and the page-status tooltip draw alike.
void DrawStatusReport(HDC dc, const StatusReport& report, const RECT& area, HIMAGELIST images);
