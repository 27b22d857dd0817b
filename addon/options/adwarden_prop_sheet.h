// The options sheet, "AdWarden Options": the one place where the user edits the add-on's
// settings. It runs modally; while it is up, "OptionsWindow" names it, so that a second
// request from any browser window brings it to the front instead of opening another.
#pragma once

#include "levels/ic_level_collection.h"
#include "options/sp_prop_page.h"

#include <windows.h>

#include <memory>
#include <vector>

class CICLevelPage;

class CAdwardenPropSheet : public CPropSheetSite {
public:
    // The page groups, by bit: the first pages (levels to locale) and the two toolbar
    // button pages. (0x2 once stood for a group of its own and adds nothing.)
    static constexpr DWORD kFirstPages = 0x1;
    static constexpr DWORD kButtonPages = 0x4;
    static constexpr DWORD kAllPages = 0x7;

    // levels: the process's level collection, which the Irritation levels page edits; that
    // page is left out without one.
    explicit CAdwardenPropSheet(DWORD groups = kAllPages, CICLevelCollection* levels = nullptr);
    ~CAdwardenPropSheet();
    CAdwardenPropSheet(const CAdwardenPropSheet&) = delete;
    CAdwardenPropSheet& operator=(const CAdwardenPropSheet&) = delete;

    // Brings the open sheet to the front when "OptionsWindow" names a live window;
    // otherwise makes the sheet and runs it. True when a sheet of this call ran.
    static bool Open(HWND owner, DWORD groups = kAllPages, CICLevelCollection* levels = nullptr);

    // Runs the sheet modally; PropertySheet's answer.
    INT_PTR Run(HWND owner);

    size_t PageCount() const noexcept { return m_pages.size(); }
    CSPPropPage& PageAt(size_t index) { return *m_pages[index]; }

    CICLevelCollection* Levels() const noexcept { return m_levels; }

    bool TakeCentring() noexcept override;
    void ShowOriginalChanged() override;

private:
    static int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam);

    CICLevelCollection* m_levels;
    std::vector<std::unique_ptr<CSPPropPage>> m_pages;
    std::vector<HPROPSHEETPAGE> m_handles;
    CICLevelPage* m_levelPage = nullptr;
    bool m_bCentred = false;
};
