/*
 * Saves a PNG of the screen area around this process's visible top-level windows, and later proves
 * from the saved pixels that a given window was really painted. Taking a picture joins the window
 * rectangles, adds a margin, clips to the screen, captures, and records each window and its push
 * buttons relative to the captured area. The check reads the file back and looks for system
 * colours at those recorded places, so it needs a picture that was taken successfully. It asks for
 * the system colours at that moment, so they must still be those the picture was taken with.
 */
#include "screenshot.h"

#include "on_screen.h"
#include "support/screen_capture.h"

#include <algorithm>
#include <cstdio>

namespace browser {

namespace {

using test::CPngFile;
using test::Pixels;

const int kMargin = 12;

std::string WindowTitle(HWND window)
{
    char title[256] = "";
    ::GetWindowTextA(window, title, sizeof title);
    return title;
}

RECT Offset(RECT box, const RECT& origin)
{
    ::OffsetRect(&box, -origin.left, -origin.top);
    return box;
}

// EnumWindows goes from the front window to the back one, and the list keeps that order. Returning
// TRUE throughout is needed to reach every window.
BOOL CALLBACK CollectShown(HWND window, LPARAM lParam)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && IsOnScreen(window))
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectPushButtons(HWND child, LPARAM lParam)
{
    char className[16] = "";
    ::GetClassNameA(child, className, sizeof className);
    // Check boxes, radio buttons and group boxes share the class "Button" and differ only in these
    // type bits. The mask removes the other style bits so that the type can be compared for
    // equality.
    const LONG type = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
    if (lstrcmpiA(className, "Button") == 0 && ::IsWindowVisible(child) &&
        (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
    return TRUE;
}

// Turns screen coordinates into picture coordinates by subtracting the captured area's top left
// corner. A window at 150,120 in an area that starts at 138,108 is recorded at 12,12.
ShownWindow Describe(HWND window, const RECT& origin)
{
    ShownWindow shown;
    shown.window = window;
    shown.title = WindowTitle(window);
    ::GetWindowRect(window, &shown.box);
    shown.box = Offset(shown.box, origin);
    // WS_CAPTION is made of two bits, one of which is WS_BORDER. Both must be set, or a window
    // with a plain border would count as captioned.
    shown.captioned = (::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    std::vector<HWND> buttons;
    ::EnumChildWindows(window, CollectPushButtons, reinterpret_cast<LPARAM>(&buttons));
    for (HWND button : buttons) {
        RECT box{};
        ::GetWindowRect(button, &box);
        shown.pushButtons.push_back(Offset(box, origin));
    }
    return shown;
}

// The top byte of a COLORREF holds no colour, so it is left out of the comparison.
bool SameColour(COLORREF a, COLORREF b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// The caption band of a captioned window, where the system paints the caption colour
// (as a gradient when gradient captions are on, which starts with the colour itself).
bool FindCaptionColour(const Pixels& pixels, const ShownWindow& window)
{
    // Both the active and the inactive colours are accepted, because only one of the windows in a
    // picture can have been active.
    const COLORREF colours[] = {::GetSysColor(COLOR_ACTIVECAPTION), ::GetSysColor(COLOR_GRADIENTACTIVECAPTION),
                                ::GetSysColor(COLOR_INACTIVECAPTION), ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION)};
    const int band = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    for (int y = window.box.top; y < window.box.top + band; ++y)
        for (int x = window.box.left; x < window.box.right; ++x)
            for (COLORREF colour : colours)
                if (SameColour(pixels.At(x, y), colour))
                    return true;
    return false;
}

// A few points just inside the left edge of the button at mid height, past its border
// and any focus rectangle and before the centred text.
bool FindButtonFace(const Pixels& pixels, const RECT& button)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int y = (button.top + button.bottom) / 2;
    // For a button whose left edge is at 100 this tries 103 to 109, and stops earlier when the
    // button is narrower. One matching pixel is enough.
    for (int x = button.left + 3; x < button.left + 10 && x < button.right; ++x)
        if (SameColour(pixels.At(x, y), face))
            return true;
    return false;
}

} // namespace

bool CScreenshot::Take(const std::string& path, Picture& picture, std::string& error)
{
    std::vector<HWND> windows;
    ::EnumWindows(CollectShown, reinterpret_cast<LPARAM>(&windows));
    if (windows.empty()) {
        error = "no window of the browser is on the screen";
        return false;
    }
    // UnionRect ignores an empty rectangle, so starting from zeros does not stretch the area to
    // the screen's origin.
    RECT area{};
    for (HWND window : windows) {
        RECT box{};
        ::GetWindowRect(window, &box);
        ::UnionRect(&area, &area, &box);
    }
    ::InflateRect(&area, kMargin, kMargin);
    // Clipping comes after the margin is added, so the margin cannot reach past the edge of the
    // screen.
    const RECT screen = ScreenRect();
    ::IntersectRect(&area, &area, &screen);

    Pixels pixels;
    // The file is written only when the capture succeeded, and the picture is filled in only after
    // both. On failure it keeps its earlier contents.
    if (!test::CaptureScreen(area, pixels, error) || !CPngFile::Write(path, pixels, error))
        return false;
    picture.path = path;
    picture.width = pixels.width;
    picture.height = pixels.height;
    picture.windows.clear();
    // The namespace is spelled out in the call because, inside a member function, the plain name
    // finds the class's own Describe for whole pictures.
    for (HWND window : windows)
        picture.windows.push_back(browser::Describe(window, area));
    return true;
}

bool CScreenshot::Shows(const Picture& picture, const std::string& title, std::string& why)
{
    // When several windows share the title, the first one is checked, which is the one nearest the
    // front.
    const auto window = std::find_if(picture.windows.begin(), picture.windows.end(),
                                     [&](const ShownWindow& shown) { return shown.title == title; });
    if (window == picture.windows.end()) {
        why = "no window titled \"" + title + "\" was on the screen";
        return false;
    }
    Pixels pixels;
    if (!CPngFile::Read(picture.path, pixels, why))
        return false;
    // The recorded rectangles fit only a file of the recorded size. A different size means that
    // the file no longer holds this picture.
    if (pixels.width != picture.width || pixels.height != picture.height) {
        why = "the file's size is not the picture's";
        return false;
    }
    if (!window->captioned || !FindCaptionColour(pixels, *window)) {
        why = "its caption colour is nowhere on its caption";
        return false;
    }
    if (window->pushButtons.empty()) {
        why = "it shows no push button";
        return false;
    }
    // An area that was never painted may be black as well, so with a black face colour the button
    // test below would prove nothing.
    if (::GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0)) {
        why = "the button face colour is black";
        return false;
    }
    // Every button has to show its face; a single one that does not fails the window.
    for (const RECT& button : window->pushButtons) {
        if (!FindButtonFace(pixels, button)) {
            why = "a button's face colour is missing at its left edge";
            return false;
        }
    }
    return true;
}

std::string CScreenshot::Describe(const Picture& picture)
{
    std::string text = "saved " + picture.path + " " + std::to_string(picture.width) + "x" +
                       std::to_string(picture.height) + " showing";
    for (const ShownWindow& window : picture.windows) {
        char place[64];
        std::snprintf(place, sizeof place, " at %ld,%ld %ldx%ld;", window.box.left, window.box.top,
                      window.box.right - window.box.left, window.box.bottom - window.box.top);
        text += " \"" + window.title + "\"" + place;
    }
    // Each window's entry ends with a semicolon to part it from the next, so the last one is
    // removed. With no windows the text ends in "showing" and stays as it is.
    if (text.back() == ';')
        text.pop_back();
    return text;
}

} // namespace browser
