// The Locale page (dialog 266): the texts by which the browser's own dialogs are recognised,
// for a user whose browser speaks another language than the one the texts were taken in.
// The page edits a copy of its own; applying stores it and has every browser window read
// the texts again.
#pragma once

#include "dialogs/aw_locale_stuff.h"
#include "options/sp_prop_page.h"

class CAWLocalePage : public winlib::MessageMapped<CAWLocalePage, CSPPropPage> {
public:
    explicit CAWLocalePage(CPropSheetSite& sheet);

    static const winlib::MessageTable<CAWLocalePage>& MessageMap();

    bool OnKillActive() override;
    bool OnApply() override;

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void FillEdits();
    void ReadEdits();
    // Modified exactly while the edits differ from the texts the browser windows use.
    void CompareWithProcess();
    void ExtractAgain();
    // False, after saying so and focusing it, when an edit that must hold a text is empty.
    bool CheckRequired();

    CAWLocaleStuff m_texts;
    bool m_bFilling = false;
};
