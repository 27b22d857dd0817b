#include "privacy/add_to_trusted.h"

#include "foundation/trusted_zone.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "winlib/bstr.h"

#include <cwchar>
#include <utility>

namespace {

// Frees a string the zone enumeration handed out, whatever happens to the copy.
struct CoTaskString {
    LPOLESTR text = nullptr;
    ~CoTaskString() { ::CoTaskMemFree(text); }
};

} // namespace

CAddToTrusted::CAddToTrusted(std::string initialText, IInternetSecurityManager* zones)
    : MessageMapped(IDD_TRUSTED_SITES), m_initialText(std::move(initialText)), m_zones(zones)
{
}

const winlib::MessageTable<CAddToTrusted>& CAddToTrusted::MessageMap()
{
    static const winlib::MessageEntry<CAddToTrusted> entries[] = {
        {WM_INITDIALOG, &CAddToTrusted::OnInitDialog},
        {WM_COMMAND, &CAddToTrusted::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CAddToTrusted::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CenterOverOwner();
    m_hWndList = ::GetDlgItem(Handle(), IDC_TRUSTED_LIST);
    ::SetDlgItemTextA(Handle(), IDC_TRUSTED_ENTRY, m_initialText.c_str());
    FillList(-1);
    return TRUE;
}

void CAddToTrusted::FillList(int wishedIndex)
{
    ::SendMessageA(m_hWndList, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(m_hWndList, LB_RESETCONTENT, 0, 0);
    int count = 0;
    winlib::ComPtr<IEnumString> sites;
    if (m_zones && SUCCEEDED(m_zones->GetZoneMappings(URLZONE_TRUSTED, sites.put(), 0)) && sites) {
        sites->Reset();
        for (;;) {
            CoTaskString site;
            ULONG fetched = 0;
            if (sites->Next(1, &site.text, &fetched) != S_OK || fetched != 1 || !site.text)
                break;
            const std::string text = winlib::NarrowFromWide(site.text, std::wcslen(site.text));
            if (::SendMessageA(m_hWndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())) >= 0)
                ++count;
        }
    }
    if (wishedIndex >= 0 && count > 0)
        ::SendMessageA(m_hWndList, LB_SETCURSEL, wishedIndex < count ? wishedIndex : count - 1, 0);
    UpdateButtons();
    ::SendMessageA(m_hWndList, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CAddToTrusted::UpdateButtons()
{
    ::EnableWindow(::GetDlgItem(Handle(), IDC_TRUSTED_ADD),
                   ::GetWindowTextLengthA(::GetDlgItem(Handle(), IDC_TRUSTED_ENTRY)) > 0);
    ::EnableWindow(::GetDlgItem(Handle(), IDC_TRUSTED_REMOVE),
                   ::SendMessageA(m_hWndList, LB_GETCURSEL, 0, 0) != LB_ERR);
}

LRESULT CAddToTrusted::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_TRUSTED_ADD:
        if (HIWORD(wParam) == BN_CLICKED)
            AddEntry();
        return 0;
    case IDC_TRUSTED_REMOVE:
        if (HIWORD(wParam) == BN_CLICKED)
            RemoveSelected();
        return 0;
    case IDC_TRUSTED_ENTRY:
        if (HIWORD(wParam) == EN_CHANGE)
            UpdateButtons();
        return 0;
    case IDC_TRUSTED_LIST:
        if (HIWORD(wParam) == LBN_SELCHANGE)
            UpdateButtons();
        return 0;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

void CAddToTrusted::AddEntry()
{
    const std::string text = GetItemText(IDC_TRUSTED_ENTRY, false);
    if (text.empty())
        return;
    const HRESULT hr = ChangeTrustedZoneMapping(m_zones.get(), text, SZM_CREATE);
    if (FAILED(hr)) {
        ShowFailure(hr);
        return;
    }
    ::SendMessageA(m_hWndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(m_hWndList, LB_SETCURSEL,
                   ::SendMessageA(m_hWndList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(text.c_str())),
                   0);
    ::SetDlgItemTextA(Handle(), IDC_TRUSTED_ENTRY, "");
    // The new entry is selected: "Remove" now applies to it.
    UpdateButtons();
}

void CAddToTrusted::RemoveSelected()
{
    const LRESULT selected = ::SendMessageA(m_hWndList, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return;
    const LRESULT length = ::SendMessageA(m_hWndList, LB_GETTEXTLEN, selected, 0);
    if (length == LB_ERR)
        return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT copied =
        ::SendMessageA(m_hWndList, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    const HRESULT hr = ChangeTrustedZoneMapping(m_zones.get(), text, SZM_DELETE);
    if (FAILED(hr)) {
        ShowFailure(hr);
        return;
    }
    FillList(static_cast<int>(selected));
}

void CAddToTrusted::ShowFailure(HRESULT hr) const
{
    ShowWarningBox(Handle(), LoadResourceString(TrustedZoneFailureText(hr)).c_str());
}
