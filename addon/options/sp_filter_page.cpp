#include "options/sp_filter_page.h"

#include "foundation/list_box_selection.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/new_site.h"
#include "resources/resource.h"

#include <windowsx.h>

namespace {

void CopyProcessList(CSiteList& copy)
{
    if (CSiteList* list = ProcessSiteList(copy.Kind()))
        copy.CopyFrom(*list);
}

std::optional<std::string> AskSite(HWND owner, const std::string& initial, const EntryValidator& validator)
{
    CNewSite dialog(initial, std::string(), validator);
    if (dialog.DoModal(owner) != IDOK)
        return std::nullopt;
    return dialog.Text();
}

} // namespace

FilterPageKind PopupSitesPageKind()
{
    // The popup lists page has no switches of its own and no tooltips.
    return {IDD_OPTIONS_LISTS, IDI_PAGE_LISTS, kCategoryAutomatic, AskSite, {}, {}};
}

CSPFilterPage::CSPFilterPage(CPropSheetSite& sheet, FilterPageKind kind)
    : MessageMapped(sheet, kind.dialog, kind.icon), m_kind(std::move(kind)), m_category(m_kind.category),
      m_allow{CSiteList(SiteListKind::Allow, ListStorage::MemoryOnly), IDC_LISTS_ALLOW, IDC_LISTS_ALLOW_NEW,
              IDC_LISTS_ALLOW_EDIT, IDC_LISTS_ALLOW_DELETE, IDC_LISTS_TO_BLOCK},
      m_block{CSiteList(SiteListKind::Block, ListStorage::MemoryOnly), IDC_LISTS_BLOCK, IDC_LISTS_BLOCK_NEW,
              IDC_LISTS_BLOCK_EDIT, IDC_LISTS_BLOCK_DELETE, IDC_LISTS_TO_ALLOW}
{
}

const winlib::MessageTable<CSPFilterPage>& CSPFilterPage::MessageMap()
{
    static const winlib::MessageEntry<CSPFilterPage> entries[] = {
        {WM_COMMAND, &CSPFilterPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CSPFilterPage::OnInitPage()
{
    for (Side* side : {&m_allow, &m_block}) {
        CopyProcessList(side->copy);
        Fill(*side);
    }
    LoadChecks(Handle(), m_kind.checks);
    for (const Tip& tip : m_kind.tips)
        AddToolTip(tip.control, tip.text);
    const bool locked = (ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists) != 0;
    if (locked)
        for (int id : {IDC_LISTS_ALLOW_NEW, IDC_LISTS_ALLOW_EDIT, IDC_LISTS_ALLOW_DELETE, IDC_LISTS_TO_BLOCK,
                       IDC_LISTS_BLOCK_NEW, IDC_LISTS_BLOCK_EDIT, IDC_LISTS_BLOCK_DELETE, IDC_LISTS_TO_ALLOW})
            Enable(id, false);
    UpdateButtons();
}

void CSPFilterPage::Fill(Side& side)
{
    const HWND box = ::GetDlgItem(Handle(), side.listBox);
    ::SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    ListBox_ResetContent(box);
    if (const std::optional<ListSection> section = AddSectionFor(m_category))
        for (const std::string& entry : side.copy.Entries(*section))
            ListBox_AddString(box, entry.c_str());
    ::SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
}

void CSPFilterPage::UpdateButtons()
{
    if (ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists)
        return;
    for (const Side* side : {&m_allow, &m_block}) {
        const HWND box = ::GetDlgItem(Handle(), side->listBox);
        const bool filled = ListBox_GetCount(box) > 0;
        const int selected = ListBox_GetSelCount(box);
        Enable(side->editButton, filled && selected == 1);
        Enable(side->deleteButton, filled);
        Enable(side->moveButton, filled);
    }
}

std::vector<std::string> CSPFilterPage::Selected(const Side& side) const
{
    return SelectedListBoxTexts(::GetDlgItem(Handle(), side.listBox));
}

LRESULT CSPFilterPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_LISTS_ALLOW || id == IDC_LISTS_BLOCK) {
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code == LBN_DBLCLK)
            EditEntry(id == IDC_LISTS_BLOCK);
        return 0;
    }
    if (code != BN_CLICKED) {
        handled = false;
        return 0;
    }
    if (InTable(m_kind.checks, id)) {
        SetModified(true);
        return 0;
    }
    switch (id) {
    case IDC_LISTS_ALLOW_NEW:
    case IDC_LISTS_BLOCK_NEW:
        NewEntry(id == IDC_LISTS_BLOCK_NEW);
        break;
    case IDC_LISTS_ALLOW_EDIT:
    case IDC_LISTS_BLOCK_EDIT:
        EditEntry(id == IDC_LISTS_BLOCK_EDIT);
        break;
    case IDC_LISTS_ALLOW_DELETE:
    case IDC_LISTS_BLOCK_DELETE:
        DeleteEntries(id == IDC_LISTS_BLOCK_DELETE);
        break;
    case IDC_LISTS_TO_BLOCK:
    case IDC_LISTS_TO_ALLOW:
        MoveEntries(id == IDC_LISTS_TO_ALLOW);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

void CSPFilterPage::NewEntry(bool block)
{
    Side& side = SideOf(block);
    Side& other = SideOf(!block);
    bool removedFromOther = false;
    const std::optional<std::string> added =
        m_kind.askEntry(Handle(), std::string(), [&](HWND owner, const std::string& text) {
            if (text.empty() || RefuseUnstorableEntry(owner, text))
                return false;
            const EntryCheck check = CheckUserEntry(owner, side.copy, other.copy, text, m_category);
            removedFromOther = removedFromOther || check == EntryCheck::AcceptedAndRemoved;
            return check != EntryCheck::Refused;
        });
    if (removedFromOther) {
        Fill(other);
        Changed(other);
    }
    if (!added)
        return;
    int index = -1;
    side.copy.Add(*added, m_category, index);
    Fill(side);
    Changed(side);
}

void CSPFilterPage::EditEntry(bool block)
{
    if (ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists)
        return;
    Side& side = SideOf(block);
    Side& other = SideOf(!block);
    const HWND box = ::GetDlgItem(Handle(), side.listBox);
    const std::vector<std::string> selected = Selected(side);
    if (selected.size() != 1)
        return;
    const std::string old = selected.front();
    bool removedFromOther = false;
    const std::optional<std::string> changed = m_kind.askEntry(Handle(), old, [&](HWND owner, const std::string& text) {
        if (text.empty() || RefuseUnstorableEntry(owner, text))
            return false;
        if (text == old)
            return true;
        const EntryCheck check = CheckUserEntry(owner, side.copy, other.copy, text, m_category);
        removedFromOther = removedFromOther || check == EntryCheck::AcceptedAndRemoved;
        return check != EntryCheck::Refused;
    });
    if (removedFromOther) {
        Fill(other);
        Changed(other);
    }
    if (!changed || *changed == old)
        return;
    // The box lists the section in its order, so the selected line's index is the entry's.
    int index = -1;
    ListBox_GetSelItems(box, 1, &index);
    side.copy.ReplaceAt(index, m_category, *changed);
    Fill(side);
    Changed(side);
}

void CSPFilterPage::DeleteEntries(bool block)
{
    Side& side = SideOf(block);
    const std::vector<std::string> selected = Selected(side);
    if (selected.empty() || Ask(IDS_DELETE_SELECTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (const std::string& entry : selected)
        side.copy.Remove(entry, m_category);
    Fill(side);
    Changed(side);
}

void CSPFilterPage::MoveEntries(bool block)
{
    Side& from = SideOf(block);
    Side& to = SideOf(!block);
    const std::vector<std::string> selected = Selected(from);
    if (selected.empty())
        return;
    for (const std::string& entry : selected) {
        from.copy.Remove(entry, m_category);
        int index = -1;
        to.copy.Add(entry, m_category, index);
    }
    Fill(from);
    Fill(to);
    Changed(from);
    Changed(to);
}

void CSPFilterPage::Changed(Side& side)
{
    side.changed = true;
    UpdateButtons();
    SetModified(true);
}

bool CSPFilterPage::OnApply()
{
    for (Side* side : {&m_allow, &m_block}) {
        if (!side->changed)
            continue;
        CSiteList* list = ProcessSiteList(side->copy.Kind());
        if (!list)
            continue;
        list->CopyFrom(side->copy);
        list->Save(false);
        NotifyInstances(ListChangedCode(side->copy.Kind()));
        side->changed = false;
    }
    StoreChecks(Handle(), m_kind.checks);
    return true;
}
