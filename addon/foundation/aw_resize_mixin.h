// Proportional resizing for the add-on's resizable dialogs: a second base of the dialog
// class. InitResize records every child's rectangle once; each WM_SIZE lays the
// controls out again from those recorded rectangles (never from the current ones, so
// rounding does not accumulate), and WM_SIZING keeps the window from getting smaller
// than it started.
#pragma once

#include <windows.h>

#include <vector>

// How a control follows the dialog's size.
enum ResizeMode : int {
    kResizeStretch = 0, // left, top and right scale; the height stays
    kResizeMove = 1,    // left and top scale; the size stays
    kResizeScale = 2,   // all four edges scale
};

// The mode of a child window by its class (compared without regard to case) and style.
ResizeMode ResizeModeFor(const char* className, LONG style);

// A recorded rectangle laid out for the scale factors, rounding half up.
RECT ScaleRect(const RECT& initial, ResizeMode mode, double sx, double sy);

// Keeps the proposed window rectangle at least minWidth by minHeight, moving the edge
// being dragged (WMSZ_ code) rather than the opposite one.
void LimitSizingRect(int edge, RECT& rect, int minWidth, int minHeight);

class CAWResizeMixin {
public:
    // One control as the layout places it.
    struct LayoutEntry {
        int controlId;
        HWND window;
        RECT rect; // the dialog's client coordinates
    };

    CAWResizeMixin() = default;
    virtual ~CAWResizeMixin() = default;
    CAWResizeMixin(const CAWResizeMixin&) = delete;
    CAWResizeMixin& operator=(const CAWResizeMixin&) = delete;

    // Records the dialog's layout; call it from WM_INITDIALOG once the dialog is placed.
    void InitResize(HWND dialog);
    // From WM_SIZE: lays the controls out for the new client size.
    void ResizeControls(int cx, int cy);
    // From WM_SIZING.
    void LimitSizing(int edge, RECT* rect) const;

protected:
    // Sees, and may change, the computed layout before it is applied.
    virtual void AdjustLayout(std::vector<LayoutEntry>& entries, int cx, int cy);

private:
    struct ControlEntry {
        HWND window;
        RECT rect;
        ResizeMode mode;
    };

    std::vector<ControlEntry> m_controls;
    RECT m_initialWindowRect{};
    int m_nInitialClientWidth = 0;
    int m_nInitialClientHeight = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
};
