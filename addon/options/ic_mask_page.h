// A page of check boxes, each with the picture of a toolbar button, over bits of one
// stored mask: the Warnings page and the two toolbar button pages. A box's id is its
// button's command id plus the page's offset, its picture the static control just after
// it (box id + 1), its text string textBase + (command id - 10000) / 4.
#pragma once

#include "foundation/toolbar_images.h"
#include "options/mask_choice.h"
#include "options/sp_prop_page.h"
#include "winlib/handles.h"

#include <vector>

class CICMaskPage : public winlib::MessageMapped<CICMaskPage, CSPPropPage> {
public:
    struct Box {
        UINT command;
        DWORD bit;
        int image; // in the toolbar's button pictures
    };
    struct Layout {
        UINT dialogId;
        UINT iconId;
        int boxOffset;
        UINT textBase;
        int selectAllId;
        int selectNoneId;
    };

    static const winlib::MessageTable<CICMaskPage>& MessageMap();

    bool OnApply() override;

protected:
    CICMaskPage(CPropSheetSite& sheet, const Layout& layout, std::vector<Box> boxes, CMaskChoice choice);

    // The stored mask and where it goes once chosen.
    virtual DWORD ReadStored() const = 0;
    virtual void Store(DWORD value) = 0;

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void ShowChoice();
    int BoxId(const Box& box) const noexcept { return static_cast<int>(box.command) + m_layout.boxOffset; }

    Layout m_layout;
    std::vector<Box> m_boxes;
    CMaskChoice m_choice;
    CToolbarImages m_images;
    std::vector<winlib::OwnedIcon> m_pictures; // shown by the boxes' static controls
};
