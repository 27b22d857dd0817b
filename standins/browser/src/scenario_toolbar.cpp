// The runner's commands and expectations on the add-on's toolbar in the current window:
// its button strips (toolbar controls), its level slider (a trackbar) and its main menu,
// used with the real mouse and keyboard as a user would.
#include "scenario_runner.h"

#include "real_input.h"
#include "runner_text.h"
#include "transcript.h"

#include <commctrl.h>

#include <string>

namespace browser {

namespace {

// The add-on's window in the browser's rebar is known by its class.
constexpr char kAddonToolbarClass[] = "mmuocghnjdlkt5ha2an99nlkv0qmrAdwarden";
constexpr UINT kMainMenuButton = 8000;
// Limits both the wait for the menu to appear and the wait for it to go away.
constexpr DWORD kMenuWaitMs = 3000;
// Longer than a tooltip control's initial delay.
constexpr DWORD kTooltipWaitMs = 1200;

struct ClassSearch {
    const char* className;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match, so the search keeps that window. The
// comparison ignores case, as Windows does for class names.
BOOL CALLBACK FindByClass(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ClassSearch*>(param);
    char name[128] = "";
    ::GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows also visits children of children, so the window is found however deep it is
// nested. The result is null when none matches.
HWND FindChildOfClass(HWND root, const char* className)
{
    ClassSearch search{className, nullptr};
    ::EnumChildWindows(root, FindByClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct StripSearch {
    UINT command;
    HWND strip;
};

// The class is tested before the message is sent, because TB_ messages lie in the WM_USER range
// and mean something else to other controls. TB_COMMANDTOINDEX answers -1 when a toolbar lacks the
// command, so any index from 0 up is a hit.
BOOL CALLBACK FindStrip(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<StripSearch*>(param);
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLBARCLASSNAMEA) == 0 &&
        ::SendMessageA(window, TB_COMMANDTOINDEX, search->command, 0) >= 0) {
        search->strip = window;
        return FALSE;
    }
    return TRUE;
}

// The button strip of the add-on's toolbar that holds the command; null when none does.
HWND StripOf(HWND addonToolbar, UINT command)
{
    StripSearch search{command, nullptr};
    ::EnumChildWindows(addonToolbar, FindStrip, reinterpret_cast<LPARAM>(&search));
    return search.strip;
}

struct MenuSearch {
    DWORD process;
    HWND found;
};

// #32768 is the system's class for popup menu windows. The process test keeps out a menu that
// another program has open, and the visibility test one that exists but is hidden.
BOOL CALLBACK FindMenuWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<MenuSearch*>(param);
    char name[16] = "";
    ::GetClassNameA(window, name, sizeof name);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search->process && lstrcmpA(name, "#32768") == 0 && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleMenuWindow()
{
    MenuSearch search{::GetCurrentProcessId(), nullptr};
    ::EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks only at the menu's own level and does not descend into submenus. The result is a
// zero-based position, which the callers pass on with MF_BYPOSITION, or -1 when no item has the
// id.
int MenuPosition(HMENU menu, UINT id)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (::GetMenuItemID(menu, i) == id)
            return i;
    return -1;
}

POINT Center(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

// The first argument is a position for the slider and a command id for the other verbs. Whatever
// is not slider, toolbar-click or toolbar-hover is handled as toolbar-menu at the end.
void CScenarioRunner::ToolbarCommand(const Command& command)
{
    const long long number = Number(command.args[0]);
    if (command.verb == "slider") {
        MoveSlider(command, static_cast<int>(number));
        return;
    }
    const UINT id = static_cast<UINT>(number);
    if (command.verb == "toolbar-click" || command.verb == "toolbar-hover") {
        // The wait is needed only when the mouse was really used; after a false result nothing has
        // changed on the screen.
        if (ClickToolbarButton(command, id, command.verb == "toolbar-click")) {
            ::Sleep(150);
            Settle();
        }
        return;
    }
    // toolbar-menu
    HMENU menu = nullptr;
    // From here on a menu is open and takes the input, so each way out must either choose an item
    // or call CloseMenu.
    const HWND menuWindow = OpenMainMenu(command, menu);
    if (!menuWindow)
        return;
    const int position = MenuPosition(menu, id);
    const UINT state = position < 0 ? 0 : ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    RECT item{};
    // The order matters: a position of -1 must stop the test before it is cast to UINT for
    // GetMenuItemRect. With a null window that call finds the popup's own window and gives screen
    // coordinates, which is what the click needs.
    if (position < 0 || (state & (MF_GRAYED | MF_DISABLED)) ||
        !::GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item)) {
        // Close the menu first, or it would stay up and catch the mouse and keys of the commands
        // that follow.
        CloseMenu(menuWindow);
        Fail(command, position < 0 ? "the main menu has no item " + std::to_string(id)
                                   : "the main menu's item " + std::to_string(id) + " is greyed");
        return;
    }
    // Choosing an item closes the menu by itself, so CloseMenu is not called on this path.
    RealClick(Center(item));
    Note("press", m_current, "chose menu item " + std::to_string(id));
    ::Sleep(200);
    Settle();
}

// Finds the frame, the add-on's window in it and the strip holding the id, in that order, and
// stops at the first one missing. True means that the mouse was moved or clicked; settling
// afterwards is left to the caller.
bool CScenarioRunner::ClickToolbarButton(const Command& command, UINT id, bool click)
{
    const HWND frame = CurrentFrame(command);
    if (!frame)
        return false;
    const HWND addon = FindChildOfClass(frame, kAddonToolbarClass);
    if (!addon) {
        Fail(command, "window " + std::to_string(m_current) + " shows no add-on toolbar");
        return false;
    }
    const HWND strip = StripOf(addon, id);
    RECT button{};
    // TB_GETRECT takes the command id, not the index, and answers zero when it has no such button.
    // The rectangle is in the strip's client coordinates and is mapped to the screen below, as two
    // points, before the mouse uses it.
    if (!strip || !::SendMessageA(strip, TB_GETRECT, id, reinterpret_cast<LPARAM>(&button))) {
        Fail(command, "the add-on toolbar has no button " + std::to_string(id));
        return false;
    }
    ::MapWindowPoints(strip, nullptr, reinterpret_cast<POINT*>(&button), 2);
    // Real mouse input goes to whatever window lies on top at that point, so the frame has to be
    // in front before the button is touched.
    BringToFront(frame);
    if (!click) {
        // The tooltip comes after the control's own delay, while the mouse stays.
        SendMouse(Center(button), 0);
        Note("press", m_current, "mouse on toolbar button " + std::to_string(id));
        ::Sleep(kTooltipWaitMs);
        return true;
    }
    RealClick(Center(button));
    Note("press", m_current, "clicked toolbar button " + std::to_string(id));
    return true;
}

// Clicks the main-menu button and waits for its menu; null (the run failed) when none came.
HWND CScenarioRunner::OpenMainMenu(const Command& command, HMENU& menu)
{
    // A false result has already dealt with the missing window or button, so no second failure is
    // recorded here.
    if (!ClickToolbarButton(command, kMainMenuButton))
        return nullptr;
    const DWORD start = ::GetTickCount();
    HWND menuWindow = nullptr;
    // The menu opens some time after the click, so this polls every 20 ms. The unsigned
    // subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    while (!(menuWindow = VisibleMenuWindow()) && ::GetTickCount() - start < kMenuWaitMs)
        ::Sleep(20);
    // MN_GETHMENU asks the popup window for the menu it displays. The handle can be used directly
    // because VisibleMenuWindow accepts only windows of this process.
    menu = menuWindow ? reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu) {
        Fail(command, "no menu opened from the main-menu button");
        return nullptr;
    }
    return menuWindow;
}

// Sends Escape and waits until the window is destroyed or merely hidden, since either one means
// that the menu is gone. After the time limit it carries on without recording a failure.
void CScenarioRunner::CloseMenu(HWND menuWindow)
{
    SendKey(VK_ESCAPE);
    const DWORD start = ::GetTickCount();
    while (::IsWindow(menuWindow) && ::IsWindowVisible(menuWindow) && ::GetTickCount() - start < kMenuWaitMs)
        ::Sleep(20);
    Settle();
}

// With two arguments it only looks whether a menu is up and touches nothing. Otherwise it opens
// the main menu, reads the item, closes the menu again and only then judges what it read.
void CScenarioRunner::ExpectMenu(const Command& command)
{
    const auto& args = command.args;
    if (args.size() == 2) {
        const bool open = VisibleMenuWindow() != nullptr;
        // Compares two truth values, so any word other than "open" expects that no menu is up.
        if (open == (args[1].text == "open"))
            Pass(command);
        else
            Fail(command, open ? "a menu is open" : "no menu is open");
        return;
    }
    HMENU menu = nullptr;
    const HWND menuWindow = OpenMainMenu(command, menu);
    if (!menuWindow)
        return;
    const UINT id = static_cast<UINT>(Number(args[1]));
    const int position = MenuPosition(menu, id);
    // Stays "absent" unless the id is found, which lets one comparison below serve for absent,
    // greyed and enabled alike.
    std::string found = "absent";
    char text[256] = "";
    if (position >= 0) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        found = (state & (MF_GRAYED | MF_DISABLED)) ? "greyed" : "enabled";
        ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    }
    // State and text are already copied, so the menu can go before the verdict. That way neither a
    // pass nor a failure leaves it open for the next command.
    CloseMenu(menuWindow);
    const std::string& wanted = args[2].text;
    if (wanted == "text") {
        if (position >= 0 && args[3].text == text)
            Pass(command);
        else
            Fail(command, position < 0 ? std::string("the item is absent") : "the item reads " + Quote(text));
    } else if (wanted == found) {
        Pass(command);
    } else {
        Fail(command, "the item is " + found);
    }
}

// Reads everything through window messages and moves no mouse, so the toolbar's state is not
// changed by hovering or clicking.
void CScenarioRunner::ExpectToolbar(const Command& command)
{
    const auto& args = command.args;
    const HWND frame = CurrentFrame(command);
    if (!frame)
        return;
    const HWND addon = FindChildOfClass(frame, kAddonToolbarClass);
    // This comes before the test for "absent": a button counts as absent only when the toolbar
    // itself is there, so a missing toolbar fails that expectation too.
    if (!addon) {
        Fail(command, "window " + std::to_string(m_current) + " shows no add-on toolbar");
        return;
    }
    const UINT id = static_cast<UINT>(Number(args[1]));
    const HWND strip = StripOf(addon, id);
    const std::string& wanted = args[2].text;
    // No strip knows the id, so "absent" is the one expectation that can pass here.
    if (!strip) {
        if (wanted == "absent")
            Pass(command);
        else
            Fail(command, "the add-on toolbar has no button " + std::to_string(id));
        return;
    }
    if (wanted == "absent") {
        Fail(command, "the button is there");
    } else if (wanted == "tip") {
        // What the add-on hands the strip's tooltip when it asks for this button's text.
        NMTTDISPINFOA info{};
        info.hdr.hwndFrom = reinterpret_cast<HWND>(::SendMessageA(strip, TB_GETTOOLTIPS, 0, 0));
        info.hdr.idFrom = id;
        // The request is built by hand and sent to the strip's parent, the window to which a
        // toolbar's tooltip requests normally go. No tooltip has to be on the screen for this.
        info.hdr.code = TTN_GETDISPINFOA;
        ::SendMessageA(::GetParent(strip), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
        // The handler may point lpszText at its own string or fill szText. A null pointer or a
        // resource id is not a readable string, so in those cases szText is taken, which starts
        // out empty.
        const std::string text = info.lpszText && !IS_INTRESOURCE(info.lpszText) ? info.lpszText : info.szText;
        if (text == args[3].text)
            Pass(command);
        else
            Fail(command, "the tip reads " + Quote(text));
    } else if (wanted == "image") {
        const LRESULT image = ::SendMessageA(strip, TB_GETBITMAP, id, 0);
        if (image == Number(args[3]))
            Pass(command);
        else
            Fail(command, "the button shows image " + std::to_string(image));
    } else {
        const bool enabled = ::SendMessageA(strip, TB_ISBUTTONENABLED, id, 0) != 0;
        // Any word that is not one of those handled above and not "enabled" is taken to expect a
        // disabled button.
        if (enabled == (wanted == "enabled"))
            Pass(command);
        else
            Fail(command, std::string("the button is ") + (enabled ? "enabled" : "disabled"));
    }
}

// Drags the slider's thumb to the position with the real mouse.
void CScenarioRunner::MoveSlider(const Command& command, int position)
{
    const HWND frame = CurrentFrame(command);
    if (!frame)
        return;
    const HWND addon = FindChildOfClass(frame, kAddonToolbarClass);
    // The search starts at the add-on's window, so a trackbar elsewhere in the frame is not picked
    // up.
    const HWND slider = addon ? FindChildOfClass(addon, TRACKBAR_CLASSA) : nullptr;
    if (!slider || !::IsWindowVisible(slider)) {
        Fail(command, "window " + std::to_string(m_current) + " shows no level slider");
        return;
    }
    const LRESULT low = ::SendMessageA(slider, TBM_GETRANGEMIN, 0, 0);
    const LRESULT high = ::SendMessageA(slider, TBM_GETRANGEMAX, 0, 0);
    // Checked before any input is sent: a position outside the range would put the drag target
    // beyond the ends of the channel.
    if (position < low || position > high) {
        Fail(command, "the slider goes from " + std::to_string(low) + " to " + std::to_string(high));
        return;
    }
    RECT thumb{};
    RECT channel{};
    ::SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    ::SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    POINT from = Center(thumb);
    const int half = (thumb.right - thumb.left) / 2;
    // The centre of the thumb cannot reach the ends of the channel; it stops half a thumb short on
    // both sides. Its travel is therefore the channel's width less one thumb.
    const int span = (channel.right - channel.left) - 2 * half;
    // With a channel from 10 to 130, a thumb 20 wide and a range of 0 to 5, half is 10 and span
    // 100, so position 2 lies at 10 + 10 + 100 * 2 / 5 = 60. A range of a single value would
    // divide by zero, so it uses the left stop. The height stays that of the thumb.
    POINT to{channel.left + half + (high > low ? static_cast<LONG>(span * (position - low) / (high - low)) : 0), from.y};
    ::ClientToScreen(slider, &from);
    ::ClientToScreen(slider, &to);
    BringToFront(frame);
    // The button must go down on the thumb itself, since a press elsewhere on the channel pages
    // the slider instead of dragging it. The pauses let the control handle each step before the
    // next one arrives.
    SendMouse(from, 0);
    ::Sleep(30);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(30);
    SendMouse(to, 0);
    ::Sleep(30);
    SendButton(MOUSEEVENTF_LEFTUP);
    Note("press", m_current, "moved the slider to " + std::to_string(position));
    ::Sleep(150);
    Settle();
}

} // namespace browser
