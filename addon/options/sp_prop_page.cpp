#include "options/sp_prop_page.h"

#include "foundation/utilities.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

// Moves the window to the middle of the work area of the desktop.
void CentreInWorkArea(HWND window)
{
    RECT work{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = work.left + ((work.right - work.left) - width) / 2;
    const int y = work.top + ((work.bottom - work.top) - height) / 2;
    ::SetWindowPos(window, nullptr, x < work.left ? work.left : x, y < work.top ? work.top : y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CSPPropPage::CSPPropPage(CPropSheetSite& sheet, UINT dialogId, UINT iconId) noexcept
    : MessageMapped(dialogId), m_sheet(sheet), m_nIconId(iconId)
{
}

CSPPropPage::~CSPPropPage() = default;

const winlib::MessageTable<CSPPropPage>& CSPPropPage::MessageMap()
{
    static const winlib::MessageEntry<CSPPropPage> entries[] = {
        {WM_INITDIALOG, &CSPPropPage::OnInitDialog},
        {WM_NOTIFY, &CSPPropPage::OnNotify},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

PROPSHEETPAGEA CSPPropPage::Description()
{
    PROPSHEETPAGEA page = MakePropertyPage();
    if (m_nIconId) {
        page.dwFlags |= PSP_USEICONID;
        page.pszIcon = MAKEINTRESOURCEA(m_nIconId);
    }
    return page;
}

void CSPPropPage::SetModified(bool modified)
{
    m_bModified = modified;
    if (const HWND sheet = SheetWindow())
        ::SendMessageA(sheet, modified ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(Handle()), 0);
}

bool CSPPropPage::IsChecked(int id) const noexcept
{
    return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

void CSPPropPage::Check(int id, bool checked) noexcept
{
    ::CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CSPPropPage::Enable(int id, bool enabled) noexcept
{
    ::EnableWindow(::GetDlgItem(Handle(), id), enabled);
}

int CSPPropPage::Ask(UINT textId, UINT type) const
{
    return Say(LoadResourceString(textId), type);
}

int CSPPropPage::Say(const std::string& text, UINT type) const
{
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    return ::MessageBoxA(SheetWindow(), text.c_str(), caption.c_str(), type);
}

LRESULT CSPPropPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    if (m_sheet.TakeCentring())
        CentreInWorkArea(SheetWindow());
    CreateToolTips(true);
    OnInitPage();
    return TRUE;
}

LRESULT CSPPropPage::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case PSN_KILLACTIVE:
        // TRUE keeps the user on the page.
        return OnKillActive() ? FALSE : TRUE;
    case PSN_APPLY:
        if (!OnApply())
            return PSNRET_INVALID;
        SetModified(false);
        return PSNRET_NOERROR;
    default:
        handled = false;
        return 0;
    }
}
