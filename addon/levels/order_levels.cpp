/*
 * Runs a modal dialog in which a tree view lists the levels and the user reorders them with two
 * buttons or by dragging. Both ways end in Move, which changes m_copy, rewrites the labels and
 * selects the level where it landed. A drag runs from BeginDrag through mouse moves to the
 * button's release or the loss of capture, and keeps its state in m_dragged, m_dropTarget and
 * m_dropLine. Accept hands the new order to the caller's collection.
 */
#include "levels/order_levels.h"

#include "levels/level_pictures.h"
#include "resources/resource.h"

#include <windowsx.h>

#include <cstring>
#include <string>

namespace {

// Room for the picture beside the name, and a little air between the lines.
constexpr int kExtraItemHeight = 8;

// The item's rectangle in the tree's client area, the whole row; false when the item is
// out of view or gone.
bool ItemRect(HWND tree, HTREEITEM item, RECT& rect)
{
    // The message takes the item in the rectangle it fills.
    std::memcpy(&rect, &item, sizeof item);
    return ::SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)) != 0;
}

} // namespace

COrderLevels::COrderLevels(CICLevelCollection& levels, int selected, int applied)
    : MessageMapped(IDD_ORDER_LEVELS), m_levels(levels), m_copy(levels), m_selected(selected), m_applied(applied),
      m_selectedRecord(nullptr), m_appliedRecord(nullptr)
{
    // The copy reads whether the original level is shown afresh; the indices it is given
    // count the levels as the page's collection does.
    m_copy.SetShowOriginal(levels.ShowOriginal());
    // Looked up before any move, while the indices still fit the copy's order; Accept later asks
    // where these records have gone.
    m_selectedRecord = m_copy.RecordAt(selected);
    m_appliedRecord = m_copy.RecordAt(applied);
}

const winlib::MessageTable<COrderLevels>& COrderLevels::MessageMap()
{
    static const winlib::MessageEntry<COrderLevels> entries[] = {
        {WM_INITDIALOG, &COrderLevels::OnInitDialog},
        {WM_COMMAND, &COrderLevels::OnCommand},
        {WM_NOTIFY, &COrderLevels::OnNotify},
        {WM_MOUSEMOVE, &COrderLevels::OnMouseMove},
        {WM_LBUTTONUP, &COrderLevels::OnLButtonUp},
        {WM_CAPTURECHANGED, &COrderLevels::OnCaptureChanged},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

bool COrderLevels::Run(HWND owner)
{
    // The tree view class must be registered before the dialog is created, or its template could
    // not create the control.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    return DoModal(owner) == IDOK;
}

LRESULT COrderLevels::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    const HWND tree = Tree();
    // The control's own height serves as the base, so the added space comes on top of whatever the
    // font needs.
    const LRESULT height = ::SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0);
    ::SendMessageA(tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(height + kExtraItemHeight), 0);
    ::SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(LevelPictures()));
    FillTree();
    if (!m_items.empty()) {
        // Shown from the last item back, the selected one comes into view at the top
        // (or as near it as the list can scroll).
        ::SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(m_items.back()));
    }
    SelectItem(m_selected);
    // Needed even after SelectItem: with an index out of range nothing is selected there, and the
    // buttons still have to be set.
    EnableMoves();
    return TRUE;
}

LRESULT COrderLevels::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_ORDER_LEVELS_UP:
        MoveUp();
        return 0;
    case IDC_ORDER_LEVELS_DOWN:
        MoveDown();
        return 0;
    case IDOK:
        // Accept comes before EndDialog so that Selected and Applied are up to date when Run
        // returns.
        Accept();
        EndDialog(IDOK);
        return 0;
    case IDCANCEL:
        // Nothing is copied back, so the caller's levels and both indices stay as they were,
        // whatever was moved in the dialog.
        EndDialog(IDCANCEL);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

LRESULT COrderLevels::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The control may send the ANSI or the Unicode form of a notification, whatever form of
    // messages it is sent, so both codes are accepted.
    if (header && header->idFrom == IDC_ORDER_LEVELS_TREE &&
        (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)) {
        EnableMoves();
        return 0;
    }
    if (header && header->idFrom == IDC_ORDER_LEVELS_TREE &&
        (header->code == TVN_BEGINDRAGA || header->code == TVN_BEGINDRAGW)) {
        // Both forms carry the item handle at the same place.
        BeginDrag(reinterpret_cast<const NMTREEVIEWA*>(header)->itemNew.hItem);
        return 0;
    }
    handled = false;
    return 0;
}

LRESULT COrderLevels::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (m_dragged < 0) {
        handled = false;
        return 0;
    }
    // The signed macros matter here: with the mouse captured, coordinates left of or above the
    // dialog are negative, and LOWORD would turn -5 into 65531.
    ShowDropLine(DropTargetAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    return 0;
}

LRESULT COrderLevels::OnLButtonUp(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (m_dragged < 0) {
        handled = false;
        return 0;
    }
    // Both values are taken before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED
    // at once, whose handler calls EndDrag and sets m_dragged to -1, and DropTargetAt reads
    // m_dragged too.
    const int dragged = m_dragged;
    const int target = DropTargetAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    ::ReleaseCapture();
    EndDrag();
    const int count = static_cast<int>(m_items.size());
    // The item count stands for the end, which MoveLevel takes as -1; the level then lands on the
    // last index.
    if (target == count)
        Move(dragged, -1, count - 1);
    else if (target != kNoTarget && target != dragged)
        Move(dragged, target, target);
    return 0;
}

// Losing the capture to another window ends the drag without a move. On a normal drop this runs
// inside ReleaseCapture, after OnLButtonUp has saved what it needs.
LRESULT COrderLevels::OnCaptureChanged(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    EndDrag();
    return 0;
}

HWND COrderLevels::Tree() const noexcept
{
    return ::GetDlgItem(Handle(), IDC_ORDER_LEVELS_TREE);
}

void COrderLevels::FillTree()
{
    m_items.clear();
    // Each item is added with an empty text and picture 0, and LabelItems names them all
    // afterwards. A failed insertion ends the loop rather than skipping the item, so that an index
    // in m_items still equals the slider index.
    for (int i = 0; i < m_copy.SliderCount(); ++i) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = const_cast<char*>("");
        const auto item = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(Tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        if (!item)
            break;
        m_items.push_back(item);
    }
    LabelItems();
}

// The items stay where they are; a move only changes which name each one shows.
void COrderLevels::LabelItems()
{
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const CICLevelRecord* record = m_copy.RecordAt(i);
        std::string name = record ? record->Name() : std::string();
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = m_items[i];
        // The structure wants a writable pointer. For an empty name &name[0] still points at the
        // terminating null, so the item gets an empty label.
        item.pszText = &name[0];
        ::SendMessageA(Tree(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void COrderLevels::SelectItem(int sliderIndex)
{
    // An index without an item, such as -1, leaves the selection as it is.
    if (sliderIndex < 0 || sliderIndex >= static_cast<int>(m_items.size()))
        return;
    ::SendMessageA(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_items[sliderIndex]));
    ::SendMessageA(Tree(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(m_items[sliderIndex]));
}

// Gives -1 when nothing is selected, because IndexOf finds no item for a null handle.
int COrderLevels::SelectedItem() const
{
    return IndexOf(reinterpret_cast<HTREEITEM>(::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

int COrderLevels::IndexOf(HTREEITEM item) const
{
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (item && m_items[i] == item)
            return i;
    return -1;
}

// Up needs an item above the selected one and Down an item below. With three items, index 0
// enables only Down, index 1 both and index 2 only Up; with one item or no selection both are
// disabled.
void COrderLevels::EnableMoves()
{
    const int selected = SelectedItem();
    const int last = static_cast<int>(m_items.size()) - 1;
    const struct {
        int id;
        bool enable;
    } buttons[] = {
        {IDC_ORDER_LEVELS_UP, selected > 0},
        {IDC_ORDER_LEVELS_DOWN, selected >= 0 && selected < last},
    };
    for (const auto& button : buttons) {
        const HWND window = ::GetDlgItem(Handle(), button.id);
        // A button about to be disabled hands the focus to the tree, so the keyboard
        // still has somewhere to go.
        if (!button.enable && ::GetFocus() == window)
            ::SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Tree()), TRUE);
        ::EnableWindow(window, button.enable);
    }
}

void COrderLevels::MoveUp()
{
    const int selected = SelectedItem();
    if (selected <= 0)
        return;
    Move(selected, selected - 1, selected - 1);
}

void COrderLevels::MoveDown()
{
    const int selected = SelectedItem();
    const int last = static_cast<int>(m_items.size()) - 1;
    if (selected < 0 || selected >= last)
        return;
    // Onto the last index means to the end, past an original level that is not shown.
    Move(selected, selected + 1 == last ? -1 : selected + 1, selected + 1);
}

// Moves the level at from to to (as MoveLevel takes it) and selects it where it lands.
void COrderLevels::Move(int from, int to, int landing)
{
    // The copy is changed first because LabelItems reads the names back from it in their new
    // order.
    m_copy.MoveLevel(from, to);
    LabelItems();
    SelectItem(landing);
    EnableMoves();
}

void COrderLevels::BeginDrag(HTREEITEM item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    // Selecting the dragged item makes it visible which level is being moved.
    SelectItem(index);
    // From here on a value of 0 or more tells the mouse handlers that a drag is on. The capture
    // brings them the moves and the button's release even when the pointer is over the tree or
    // outside the dialog.
    m_dragged = index;
    m_dropTarget = kNoTarget;
    ::SetCapture(Handle());
}

int COrderLevels::DropTargetAt(POINT point)
{
    const HWND tree = Tree();
    ::MapWindowPoints(Handle(), tree, &point, 1);
    RECT client{};
    ::GetClientRect(tree, &client);
    // Each mouse message above or below the tree scrolls one line, so the pointer has to keep
    // moving for the list to go on scrolling.
    if (point.y < client.top || point.y >= client.bottom) {
        ::SendMessageA(tree, WM_VSCROLL, point.y < client.top ? SB_LINEUP : SB_LINEDOWN, 0);
        return kNoTarget;
    }
    TVHITTESTINFO hit{};
    // Only the pointer's height counts: the test is made just inside the left edge, so a drop
    // works at any horizontal place.
    hit.pt = POINT{client.left + 1, point.y};
    const int index = IndexOf(reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))));
    // The top of the item after the dragged one is where the dragged level already ends, so it is
    // no target.
    if (index >= 0)
        return index == m_dragged + 1 ? kNoTarget : index;
    // Within one item height below the last item drops at the end.
    if (m_items.empty())
        return kNoTarget;
    RECT last{};
    if (!ItemRect(tree, m_items.back(), last))
        return kNoTarget;
    // If the last item spans 60 to 84, heights from 84 up to 107 mean the end. The last item
    // itself cannot be dropped there, as it is at the end already.
    const bool justBelow = point.y >= last.bottom && point.y < last.bottom + (last.bottom - last.top);
    return justBelow && m_dragged != static_cast<int>(m_items.size()) - 1 ? static_cast<int>(m_items.size())
                                                                           : kNoTarget;
}

void COrderLevels::ShowDropLine(int target)
{
    // Mouse moves within the same target return here, which spares the tree a repaint and flicker.
    if (target == m_dropTarget)
        return;
    // The old line goes first, since HideDropLine relies on m_dropTarget and m_dropLine still
    // describing it.
    HideDropLine();
    m_dropTarget = target;
    if (target == kNoTarget)
        return;
    const HWND tree = Tree();
    const bool atEnd = target == static_cast<int>(m_items.size());
    RECT item{};
    if (!ItemRect(tree, atEnd ? m_items.back() : m_items[target], item))
        return;
    RECT client{};
    ::GetClientRect(tree, &client);
    const int y = atEnd ? item.bottom : item.top;
    // The arrows are centred on the edge between two items: for y = 40 they cover 36 up to 45, and
    // the line covers 39 up to 41.
    const int arrowTop = y - kDropArrowHeight / 2;
    // The area includes the arrows, which are taller than the line, so that HideDropLine clears
    // both. Pending painting is then finished before drawing, or it would wipe out the new line.
    m_dropLine = RECT{client.left, arrowTop, client.right, arrowTop + kDropArrowHeight};
    ::UpdateWindow(tree);
    const HDC dc = ::GetDC(tree);
    RECT line{client.left, y - 1, client.right, y + 1};
    ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_HIGHLIGHTTEXT));
    if (const HIMAGELIST left = DropArrowLeft())
        ::ImageList_Draw(left, 0, dc, client.left, arrowTop, ILD_TRANSPARENT);
    if (const HIMAGELIST right = DropArrowRight())
        ::ImageList_Draw(right, 0, dc, client.right - kDropArrowWidth, arrowTop, ILD_TRANSPARENT);
    ::ReleaseDC(tree, dc);
}

// The line is painted straight onto the tree, so it is removed by having the tree repaint that
// strip. The update is immediate, so a line drawn next is not erased by a late repaint.
void COrderLevels::HideDropLine()
{
    if (m_dropTarget == kNoTarget)
        return;
    m_dropTarget = kNoTarget;
    ::InvalidateRect(Tree(), &m_dropLine, TRUE);
    ::UpdateWindow(Tree());
}

// May run twice for one drop, through the capture message and from OnLButtonUp; the second call
// finds no line and changes nothing.
void COrderLevels::EndDrag()
{
    HideDropLine();
    m_dragged = -1;
}

void COrderLevels::Accept()
{
    // An unchanged order leaves the caller's collection alone, and both indices are still right.
    if (!m_copy.IsModified())
        return;
    m_selected = NewIndexOf(m_selectedRecord, m_selected);
    m_applied = NewIndexOf(m_appliedRecord, m_applied);
    m_levels.AssignContentsFrom(m_copy);
}

int COrderLevels::NewIndexOf(const CICLevelRecord* record, int oldIndex) const
{
    // A null record means that the index named no level when the dialog was made, so that index is
    // given back unchanged.
    return record ? m_copy.SliderIndexOf(record) : oldIndex;
}
