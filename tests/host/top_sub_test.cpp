// The menu work of the toolbar placement on a frame window of the test's own: the View menu
// is cut down to its Toolbars entry, and the Toolbars submenu gets the clicks its check
// marks call for (the lock taken off and put back around the click; on browsers before 5.5
// the "&Radio" entry and the remembered position). What the subclass posts to the frame is
// read back in order.
#include "host/top_sub.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "host/robo_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kBrowserKey[] = "Software\\Microsoft\\Internet Explorer";
constexpr DWORD kNoPosition = 0xFFFFFFFF;

// The messages the placement posts to the frame, in the order they arrive.
std::vector<std::string>* g_posted = nullptr;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        g_posted->push_back("command " + std::to_string(LOWORD(wParam)));
        return 0;
    case WM_SYSCHAR:
        g_posted->push_back(std::string("syschar ") + static_cast<char>(wParam));
        return 0;
    case WM_CANCELMODE:
        g_posted->push_back("cancelmode");
        return 0;
    case WM_TIMER:
        g_posted->push_back("timer " + std::to_string(wParam));
        return 0;
    default:
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

struct Item {
    const char* text; // nullptr: a separator
    UINT id;
    bool checked;
};

HMENU MakeMenu(const std::vector<Item>& items)
{
    const HMENU menu = ::CreatePopupMenu();
    for (const Item& item : items) {
        if (!item.text)
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuA(menu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.id, item.text);
    }
    return menu;
}

class TopSubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_posted = &m_posted;
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TopSubTestFrame";
        ::RegisterClassA(&wc);
        m_frame = ::CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        ASSERT_TRUE(m_frame);
        m_oldVersion = ReadRegString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", "");
    }
    void TearDown() override
    {
        ::DestroyWindow(m_frame);
        WriteRegString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", m_oldVersion);
        DeleteSetting(setting::OldIEPos.name);
        g_posted = nullptr;
    }

    void Attach(DWORD mode)
    {
        auto topSub = std::make_unique<CTopSub>(nullptr, mode);
        ASSERT_TRUE(topSub->Subclass(m_frame));
        winlib::ReleaseToWindow(std::move(topSub));
    }

    // The menu opens as WM_INITMENUPOPUP tells the frame; what that posted is then read.
    std::vector<std::string> Open(HMENU menu)
    {
        m_posted.clear();
        ::SendMessageA(m_frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        MSG msg;
        while (::PeekMessageA(&msg, m_frame, 0, 0, PM_REMOVE))
            if (msg.message != WM_TIMER)
                ::DispatchMessageA(&msg);
        return m_posted;
    }

    HWND m_frame = nullptr;
    std::vector<std::string> m_posted;
    std::string m_oldVersion;
};

std::string Text(HMENU menu, int position)
{
    char text[64] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST_F(TopSubTest, TheViewMenuLeadsToItsToolbarsEntryAlone)
{
    Attach(CRoboWnd::kSwitchOn);
    const HMENU view = MakeMenu({{"&Go to", 1, false}, {"&Toolbars", 2, false}, {"Status &Bar", 3, true}, {nullptr, 0, false},
                                 {"&Refresh", 4, false}});
    EXPECT_EQ(Open(view), std::vector<std::string>{"syschar T"});
    ASSERT_EQ(::GetMenuItemCount(view), 2);
    EXPECT_EQ(Text(view, 0), "&Go to");
    EXPECT_EQ(Text(view, 1), "&T");
    ::DestroyMenu(view);
}

TEST_F(TopSubTest, AViewMenuWithoutToolbarsStillCountsAsTheFirst)
{
    Attach(CRoboWnd::kSwitchOn);
    const HMENU view = MakeMenu({{"&Refresh", 4, false}});
    EXPECT_TRUE(Open(view).empty());
    EXPECT_EQ(::GetMenuItemCount(view), 1);
    // The next pop-up is worked as the Toolbars submenu.
    const HMENU toolbars = MakeMenu({{"AdWarden", 41000, false}});
    EXPECT_EQ(Open(toolbars), (std::vector<std::string>{"command 41000", "cancelmode"}));
    ::DestroyMenu(view);
    ::DestroyMenu(toolbars);
}

TEST_F(TopSubTest, TheToolbarsSubmenuGetsTheClicksItsCheckMarksCallFor)
{
    const DWORD on = CRoboWnd::kSwitchOn, off = CRoboWnd::kSwitchOff;
    const struct {
        const char* name;
        DWORD mode;
        const char* version;
        DWORD oldPosition;
        std::vector<Item> items;
        std::vector<std::string> posted;
        DWORD oldPositionAfter;
    } cases[] = {
        {"hidden, switched on", on, "6.0.2800.1106", kNoPosition,
         {{"Standard Buttons", 40, true}, {"AdWarden", 41, false}, {nullptr, 0, false}, {"Lock the Toolbars", 42, false}},
         {"command 41", "cancelmode"}, kNoPosition},
        {"hidden and locked: unlocked, switched on, locked again", on, "6.0.2800.1106", kNoPosition,
         {{"AdWarden", 41, false}, {nullptr, 0, false}, {"Lock the Toolbars", 42, true}},
         {"command 42", "command 41", "command 42", "cancelmode"}, kNoPosition},
        {"shown: no click (the command carries 0)", on, "6.0.2800.1106", kNoPosition,
         {{"adwarden toolbar", 41, true}, {"Lock the Toolbars", 42, false}}, {"command 0", "cancelmode"}, kNoPosition},
        {"shown and locked, switched off", off, "6.0.2800.1106", kNoPosition,
         {{"AdWarden", 41, true}, {"Lock the Toolbars", 42, true}},
         {"command 42", "command 41", "command 42", "cancelmode"}, kNoPosition},
        {"no entry on 5.5: nothing clicked", on, "5.50.4807.2300", kNoPosition,
         {{"&Radio", 43, false}, {"Lock the Toolbars", 42, true}}, {"cancelmode"}, kNoPosition},
        {"older browser, on: the last radio entry", on, "5.00.2919.6307", 7,
         {{"&Radio", 43, false}, {"Links", 40, false}, {"&Radio", 44, false}}, {"command 44", "cancelmode"}, kNoPosition},
        {"older browser, on: a shown radio entry left alone", on, "5.00.2919.6307", kNoPosition,
         {{"&Radio", 43, false}, {"&Radio", 44, true}}, {"cancelmode"}, kNoPosition},
        {"older browser, off: the remembered position", off, "4.72.3110.8", 0,
         {{"&Radio", 43, true}, {"&Radio", 44, true}}, {"command 43", "cancelmode"}, kNoPosition},
        {"older browser, off: remembered but already hidden", off, "5.00.2919.6307", 0,
         {{"&Radio", 43, false}, {"&Radio", 44, true}}, {"cancelmode"}, kNoPosition},
        {"older browser, off: the remembered position is no radio entry", off, "5.00.2919.6307", 0,
         {{"Links", 40, true}, {"&Radio", 44, true}}, {"command 44", "cancelmode"}, 0},
        {"older browser, off: a position past the end", off, "5.00.2919.6307", 5,
         {{"&Radio", 44, true}}, {"command 44", "cancelmode"}, 5},
        {"older browser, off, nothing remembered", off, "5.00.2919.6307", kNoPosition,
         {{"&Radio", 43, true}, {"&radio", 44, true}}, {"command 43", "cancelmode"}, kNoPosition},
        {"older browser without a radio entry", off, "5.00.2919.6307", 2,
         {{"Links", 40, true}}, {"cancelmode"}, 2},
    };
    for (const auto& c : cases) {
        WriteRegString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", c.version);
        WriteSetting(setting::OldIEPos, c.oldPosition);
        Attach(c.mode);
        const HMENU view = MakeMenu({{"&Toolbars", 1, false}});
        Open(view);
        const HMENU toolbars = MakeMenu(c.items);
        EXPECT_EQ(Open(toolbars), c.posted) << c.name;
        EXPECT_EQ(ReadSetting(setting::OldIEPos), c.oldPositionAfter) << c.name;
        ::DestroyMenu(view);
        ::DestroyMenu(toolbars);
        // A fresh frame for the next case: the subclass counts the pop-ups it has seen.
        ::DestroyWindow(m_frame);
        m_frame = ::CreateWindowExA(0, "TopSubTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_frame);
    }
}

// The band's attach asks the frame whether a popup subclass is there: the placement's
// answers for it, so the band still adds its own on top.
TEST_F(TopSubTest, AnswersThePopupStateQuestion)
{
    Attach(CRoboWnd::kSwitchOn);
    EXPECT_EQ(::SendMessageA(m_frame, PopupStateMsg(), 0, 0), 0xABBA);
}

// The uninstall works the menu of the user's own window: the browser's timers go on reaching
// it meanwhile; the subclass takes only its own.
TEST_F(TopSubTest, LeavesTheFramesOwnTimersToTheFrame)
{
    Attach(CRoboWnd::kSwitchOff);
    m_posted.clear();
    ::SendMessageA(m_frame, WM_TIMER, 77, 0);
    ::SendMessageA(m_frame, WM_TIMER, CTopSub::kEndTimerId, 0);
    MSG msg;
    while (::PeekMessageA(&msg, m_frame, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(m_posted, (std::vector<std::string>{"timer 77", "cancelmode"}));
}

} // namespace
