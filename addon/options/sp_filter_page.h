// A page of both lists side by side, edited on copies that replace the process's lists on
// apply: the Allow and block lists page (dialog 109) over the popup sites, the RAzade page
// (dialog 258) over the software publishers. Which one it is comes in a FilterPageKind.
#pragma once

#include "options/setting_checks.h"
#include "options/sp_prop_page.h"
#include "popup/lists/site_list.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Decides on a typed entry: shows its own messages (owned by the dialog) and accepts or not.
using EntryValidator = std::function<bool(HWND dialog, const std::string& text)>;

struct FilterPageKind {
    UINT dialog;
    UINT icon;
    DWORD category; // the lists' category the page shows and edits
    // Asks for a new entry (initial empty) or a changed one; the accepted text, or none.
    std::optional<std::string> (*askEntry)(HWND owner, const std::string& initial, const EntryValidator& validator);
    std::vector<BoolCheck> checks; // the page's switches besides the lists
    std::vector<CSPPropPage::Tip> tips;
};

// The Allow and block lists page's kind.
FilterPageKind PopupSitesPageKind();

class CSPFilterPage : public winlib::MessageMapped<CSPFilterPage, CSPPropPage> {
public:
    CSPFilterPage(CPropSheetSite& sheet, FilterPageKind kind);

    static const winlib::MessageTable<CSPFilterPage>& MessageMap();

    bool OnApply() override;

private:
    // One list's side of the page: its copy, list box and buttons.
    struct Side {
        CSiteList copy;
        int listBox, newButton, editButton, deleteButton, moveButton;
        bool changed = false;
    };

    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    Side& SideOf(bool block) noexcept { return block ? m_block : m_allow; }
    void Fill(Side& side);
    void UpdateButtons();
    std::vector<std::string> Selected(const Side& side) const;
    void NewEntry(bool block);
    void EditEntry(bool block);
    void DeleteEntries(bool block);
    void MoveEntries(bool block);
    void Changed(Side& side);

    const FilterPageKind m_kind;
    const DWORD m_category;
    Side m_allow;
    Side m_block;
};
