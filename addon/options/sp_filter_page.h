// The Allow and block lists page (dialog 109): the popup sites of both lists side by side,
// edited on copies that replace the process's lists on apply.
#pragma once

#include "options/sp_prop_page.h"
#include "popup/lists/site_list.h"

#include <string>
#include <vector>

class CSPFilterPage : public winlib::MessageMapped<CSPFilterPage, CSPPropPage> {
public:
    explicit CSPFilterPage(CPropSheetSite& sheet);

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

    DWORD m_category;
    Side m_allow;
    Side m_block;
};
