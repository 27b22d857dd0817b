#include "options/ic_mask_page.h"

#include "foundation/utilities.h"

#include <commctrl.h>

CICMaskPage::CICMaskPage(CPropSheetSite& sheet, const Layout& layout, std::vector<Box> boxes, CMaskChoice choice)
    : MessageMapped(sheet, layout.dialogId, layout.iconId), m_layout(layout), m_boxes(std::move(boxes)),
      m_choice(choice)
{
}

const winlib::MessageTable<CICMaskPage>& CICMaskPage::MessageMap()
{
    static const winlib::MessageEntry<CICMaskPage> entries[] = {
        {WM_COMMAND, &CICMaskPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CICMaskPage::OnInitPage()
{
    const bool pictures = m_images.Build(false);
    for (const Box& box : m_boxes) {
        const int id = BoxId(box);
        const std::string text = LoadResourceString(m_layout.textBase + (box.command - 10000) / 4);
        ::SetDlgItemTextA(Handle(), id, text.c_str());
        Enable(id, !m_choice.IsBlocked(box.bit));
        if (pictures) {
            m_pictures.emplace_back(::ImageList_GetIcon(m_images.Buttons(), box.image, ILD_TRANSPARENT));
            ::SendDlgItemMessageA(Handle(), id + 1, STM_SETICON, reinterpret_cast<WPARAM>(m_pictures.back().get()), 0);
        }
    }
    ShowChoice();
}

void CICMaskPage::ShowChoice()
{
    for (const Box& box : m_boxes)
        Check(BoxId(box), m_choice.Has(box.bit));
    SetModified(m_choice.Changed());
}

LRESULT CICMaskPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED) {
        handled = false;
        return 0;
    }
    if (id == m_layout.selectAllId) {
        m_choice.SelectAll();
    } else if (id == m_layout.selectNoneId) {
        m_choice.SelectNone();
    } else {
        const Box* clicked = nullptr;
        for (const Box& box : m_boxes)
            if (BoxId(box) == id)
                clicked = &box;
        if (!clicked) {
            handled = false;
            return 0;
        }
        m_choice.Set(clicked->bit, IsChecked(id));
    }
    ShowChoice();
    return 0;
}

bool CICMaskPage::OnApply()
{
    if (m_choice.Changed()) {
        Store(m_choice.MergeInto(ReadStored()));
        m_choice.Committed();
    }
    return true;
}
