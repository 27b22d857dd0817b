// The Order Levels dialog (dialog 110): the user puts the levels in the order the slider
// shows them. It works on its own copy of the collection and gives it back only on OK.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "levels/ic_level_collection.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

class COrderLevels : public winlib::MessageMapped<COrderLevels, CSPDialogBase> {
public:
    // selected and applied are slider indices in levels, which must outlive the dialog.
    COrderLevels(CICLevelCollection& levels, int selected, int applied);

    static const winlib::MessageTable<COrderLevels>& MessageMap();

    // Shows the dialog modally; true when the user pressed OK. When the order changed,
    // the levels have been given the new order and marked dirty, and Selected and
    // Applied name the same two levels at their new indices.
    bool Run(HWND owner);
    int Selected() const noexcept { return m_selected; }
    int Applied() const noexcept { return m_applied; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCaptureChanged(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND Tree() const noexcept;
    void FillTree();
    void LabelItems();
    void SelectItem(int sliderIndex);
    int SelectedItem() const;
    void EnableMoves();
    void MoveUp();
    void MoveDown();
    void Move(int from, int to, int landing);
    int IndexOf(HTREEITEM item) const;

    void BeginDrag(HTREEITEM item);
    // Where a drop at the point (dialog client coordinates) puts the dragged level: an
    // item's index, the item count for the end, or kNoTarget; scrolls the tree by a line
    // when the point is above or below it.
    int DropTargetAt(POINT point);
    void ShowDropLine(int target);
    void HideDropLine();
    void EndDrag();
    void Accept();
    int NewIndexOf(const CICLevelRecord* record, int oldIndex) const;

    CICLevelCollection& m_levels;
    CICLevelCollection m_copy;
    int m_selected;
    int m_applied;
    // The copy's records of the selected and applied levels, followed through the moves.
    const CICLevelRecord* m_selectedRecord;
    const CICLevelRecord* m_appliedRecord;
    std::vector<HTREEITEM> m_items; // one per slider index, in order

    static constexpr int kNoTarget = -1;
    int m_dragged = -1;           // the index being dragged, -1 when no drag is on
    int m_dropTarget = kNoTarget; // where the drop line is shown
    RECT m_dropLine{};            // the tree's area the drop line covers
};
