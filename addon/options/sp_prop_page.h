// The base of every page of the options sheet. A page reads its settings when it is made or
// its window initialised, and writes them only when the user applies; it tells the sheet
// whether it holds changes (the sheet's Apply button follows), and refuses to be left or
// applied while a field holds something it cannot store.
//
// A page puts its own message map in front of this one and overrides OnInitPage (not
// WM_INITDIALOG, which this base handles), OnKillActive and OnApply.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <windows.h>
#include <prsht.h>

// What a page asks of the sheet that holds it.
class CPropSheetSite {
public:
    // The first page to initialise moves the sheet to the middle of the work area; true
    // once, for that page.
    virtual bool TakeCentring() noexcept = 0;
    // A page changed "ShowOriginalSettings": the levels follow.
    virtual void ShowOriginalChanged() = 0;

protected:
    ~CPropSheetSite() = default;
};

class CSPPropPage : public winlib::MessageMapped<CSPPropPage, CSPDialogBase> {
public:
    ~CSPPropPage() override;

    static const winlib::MessageTable<CSPPropPage>& MessageMap();

    // One tooltip of a page's table: {control id, string id}.
    struct Tip {
        int control;
        UINT text;
    };

    UINT IconId() const noexcept { return m_nIconId; }
    // The page as the sheet creates it: its template, tab icon and this object.
    PROPSHEETPAGEA Description();

    // The user leaves the page: false keeps them on it (after saying why).
    virtual bool OnKillActive() { return true; }
    // The user applies: false keeps the sheet open on this page.
    virtual bool OnApply() { return true; }

    // Records whether the page holds changes and tells the sheet.
    void SetModified(bool modified);
    bool IsModified() const noexcept { return m_bModified; }

protected:
    CSPPropPage(CPropSheetSite& sheet, UINT dialogId, UINT iconId) noexcept;

    CPropSheetSite& Sheet() noexcept { return m_sheet; }
    HWND SheetWindow() const noexcept { return ::GetParent(Handle()); }
    // Fills the controls; the tooltip control exists already.
    virtual void OnInitPage() {}
    template <size_t N>
    void AddToolTips(const Tip (&tips)[N])
    {
        for (const Tip& tip : tips)
            AddToolTip(tip.control, tip.text);
    }

    // Small helpers for the pages' check boxes and radio groups.
    bool IsChecked(int id) const noexcept;
    void Check(int id, bool checked) noexcept;
    void Enable(int id, bool enabled) noexcept;
    // A message box owned by the sheet, with the product caption.
    int Ask(UINT textId, UINT type) const;
    int Say(const std::string& text, UINT type) const;

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    CPropSheetSite& m_sheet;
    UINT m_nIconId;
    bool m_bModified = false;
};
