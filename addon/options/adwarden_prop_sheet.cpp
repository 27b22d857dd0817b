/*
 * Builds the options sheet from a table of page makers and runs it as a modal property sheet. The
 * constructor makes the page objects of the chosen groups, and Run turns them into handles for
 * PropertySheetA. The sheet's callback stores its window in the OptionsWindow setting, where Open
 * looks for it before making another sheet, and Run deletes the setting once the sheet has closed.
 */
#include "options/adwarden_prop_sheet.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/aw_exit_page.h"
#include "options/aw_locale_page.h"
#include "options/aw_look_page.h"
#include "options/ic_button_pages.h"
#include "options/ic_level_page.h"
#include "options/ic_warnings_page.h"
#include "options/razade_page.h"
#include "options/sp_filter_page.h"
#include "options/sp_general_page.h"
#include "options/sp_sound_page.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

using PageMaker = std::unique_ptr<CSPPropPage> (*)(CAdwardenPropSheet&);

// Each page class gets a function of the same signature, so that the table can hold plain
// pointers.
template <typename Page>
std::unique_ptr<CSPPropPage> Make(CAdwardenPropSheet& sheet)
{
    return std::make_unique<Page>(sheet);
}

// The levels page edits the process's collection; without one there is no such page.
std::unique_ptr<CSPPropPage> MakeLevelPage(CAdwardenPropSheet& sheet)
{
    if (!sheet.Levels())
        return nullptr;
    return std::make_unique<CICLevelPage>(sheet, *sheet.Levels());
}

// The kind is passed as a function and called only when the page is made, not when the table is
// set up.
template <FilterPageKind (*kind)()>
std::unique_ptr<CSPPropPage> MakeListsPage(CAdwardenPropSheet& sheet)
{
    return std::make_unique<CSPFilterPage>(sheet, kind());
}

struct PageSlot {
    DWORD group;
    PageMaker make;
};

// The pages in tab order. The Exit, RAzade and Locale pages come between Warnings and the
// button pages, in that order, in the first group.
const PageSlot kPageTable[] = {
    {CAdwardenPropSheet::kFirstPages, MakeLevelPage},
    {CAdwardenPropSheet::kFirstPages, Make<CAWLookPage>},
    {CAdwardenPropSheet::kFirstPages, MakeListsPage<PopupSitesPageKind>},
    {CAdwardenPropSheet::kFirstPages, Make<CSPSoundPage>},
    {CAdwardenPropSheet::kFirstPages, Make<CSPGeneralPage>},
    {CAdwardenPropSheet::kFirstPages, Make<CICWarningsPage>},
    {CAdwardenPropSheet::kFirstPages, Make<CAWExitPage>},
    {CAdwardenPropSheet::kFirstPages, MakeListsPage<RAzadePageKind>},
    {CAdwardenPropSheet::kFirstPages, Make<CAWLocalePage>},
    {CAdwardenPropSheet::kButtonPages, Make<CICSettingsPage>},
    {CAdwardenPropSheet::kButtonPages, Make<CICActionsPage>},
};

} // namespace

// Keeps the table's order, which becomes the tab order. A maker may return null, and its slot is
// then skipped: kAllPages without a level collection gives ten pages from the eleven slots.
CAdwardenPropSheet::CAdwardenPropSheet(DWORD groups, CICLevelCollection* levels) : m_levels(levels)
{
    for (const PageSlot& slot : kPageTable) {
        if (!(slot.group & groups))
            continue;
        if (std::unique_ptr<CSPPropPage> page = slot.make(*this)) {
            // Only this maker yields a CICLevelPage, so comparing the pointer justifies the cast.
            // m_levelPage merely points into m_pages, which owns the page.
            if (slot.make == MakeLevelPage)
                m_levelPage = static_cast<CICLevelPage*>(page.get());
            m_pages.push_back(std::move(page));
        }
    }
}

CAdwardenPropSheet::~CAdwardenPropSheet() = default;

bool CAdwardenPropSheet::Open(HWND owner, DWORD groups, CICLevelCollection* levels)
{
    if (const HWND open = ReadWindowSetting(setting::OptionsWindow)) {
        if (::IsIconic(open))
            ::ShowWindow(open, SW_RESTORE);
        ::SetForegroundWindow(open);
        return false;
    }
    // The sheet can live on the stack because Run returns only after the modal sheet has closed.
    CAdwardenPropSheet sheet(groups, levels);
    sheet.Run(owner);
    return true;
}

INT_PTR CAdwardenPropSheet::Run(HWND owner)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_handles.clear();
    // The page objects stay in m_pages for the whole run; the handles are made anew on each run. A
    // page whose handle cannot be made is left out and the others still show.
    for (const auto& page : m_pages) {
        PROPSHEETPAGEA description = page->Description();
        if (const HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&description))
            m_handles.push_back(handle);
    }
    // The same answer that PropertySheet gives on failure.
    if (m_handles.empty())
        return -1;
    // The header holds only a pointer to the caption, so the string must live until PropertySheetA
    // returns.
    const std::string caption = LoadResourceString(IDS_OPTIONS_CAPTION);
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_USECALLBACK | PSH_USEICONID | PSH_NOCONTEXTHELP;
    header.hwndParent = owner;
    header.hInstance = ModuleInstance();
    header.pszIcon = MAKEINTRESOURCEA(IDI_ADWARDEN);
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(m_handles.size());
    header.phpage = m_handles.data();
    header.pfnCallback = &CAdwardenPropSheet::SheetCallback;
    // The sheet destroys the pages it was given, created or not.
    const INT_PTR result = ::PropertySheetA(&header);
    // These handles are dead now and must not be used or destroyed again.
    m_handles.clear();
    DeleteSetting(setting::OptionsWindow);
    return result;
}

// Answers true on the first call only, so that just one caller centres the sheet.
bool CAdwardenPropSheet::TakeCentring() noexcept
{
    if (m_bCentred)
        return false;
    m_bCentred = true;
    return true;
}

// The collection takes the new setting before the page is told, so that the page finds it already
// switched.
void CAdwardenPropSheet::ShowOriginalChanged()
{
    if (m_levels)
        m_levels->SetShowOriginal(ReadSetting(setting::ShowOriginalSettings));
    if (m_levelPage)
        m_levelPage->ShowOriginalChanged();
}

int CALLBACK CAdwardenPropSheet::SheetCallback(HWND sheet, UINT message, LPARAM)
{
    // Sent once the sheet's window exists; from here on, Open can find it.
    if (message == PSCB_INITIALIZED)
        WriteWindowSetting(setting::OptionsWindow, sheet);
    return 0;
}
