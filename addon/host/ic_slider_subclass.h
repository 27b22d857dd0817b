// The level slider's subclass: the hover tooltip (which belongs to the button strip) sees
// the slider's mouse, the slider's own tooltip shows the level at the thumb while dragging,
// the notifications of the slider's children reach the toolbar, and focus changes become
// notifications to it.
#pragma once

#include "winlib/window_subclass.h"

#include <windows.h>

#include <functional>
#include <string>

class CICSliderSubclass : public winlib::SubclassImpl<CICSliderSubclass> {
public:
    // The text the dragging tooltip shows for a thumb position.
    using DragText = std::function<std::string(int position)>;

    CICSliderSubclass(HWND toolbar, DragText dragText) : m_hWndToolbar(toolbar), m_dragText(std::move(dragText)) {}

    static const winlib::MessageTable<CICSliderSubclass>& MessageMap();

    // The tooltip control that shows the hover text; mouse messages are relayed to it.
    void SetHoverTip(HWND tooltip) noexcept { m_hWndHoverTip = tooltip; }

private:
    LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnFocus(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void ShowDragText() noexcept;

    HWND m_hWndToolbar;
    HWND m_hWndHoverTip = nullptr;
    DragText m_dragText;
    std::string m_strDragText;
};
