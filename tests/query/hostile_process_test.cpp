// Another program of the user plays the attacker, as a process of its own: it names memory
// of this process in DefData, in the add-on's messages and in a window property. What it
// names lies on a guarded page, which loses its guard at the first touch, and in a global
// block, which a free makes invalid: neither is ever read or freed. A browser that dies
// with a popup handed off takes no later window with it.
#include "fake_browser_windows.h"
#include "recording_toolbar_owner.h"
#include "support/child_process.h"
#include "support/clean_lists.h"
#include "support/message_pump.h"

#include "foundation/messages.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "host/popup_hooks.h"
#include "host/toolbar.h"
#include "popup/decision/popup_category.h"
#include "popup/query/sp_query_window.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr char kBrowserFrameClass[] = "IEFrame";

std::string Hex(ULONG_PTR value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

PopupHandoff Suppressed(const char* destination)
{
    PopupHandoff record;
    record.category = kCategoryAutomatic;
    record.originAddress = "http://origin.example/";
    record.destinationAddress = destination;
    return record;
}

// A well-formed last-popup record, as an attacker would lay it out for a reader to find.
std::vector<BYTE> LastPopupBytes()
{
    PopupHandoff record = Suppressed("http://bait.example/");
    record.ask = true;
    record.hasSize = true;
    record.width = 300;
    record.height = 200;
    return EncodePopupHandoff(record);
}

// A page of this process holding the bytes, guarded: any read or write of it (a free reads
// the heap's bookkeeping in front of the block) takes the guard away. It lies below 4 GB,
// so that its address fits the 32 bits of DefData.
class GuardedBait {
public:
    explicit GuardedBait(const std::vector<BYTE>& bytes)
    {
        for (ULONG_PTR at = 0x20000000; at < 0x7F000000 && !m_page; at += 0x10000)
            m_page = static_cast<BYTE*>(::VirtualAlloc(reinterpret_cast<void*>(at), kPageSize,
                                                       MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!m_page)
            return;
        std::memcpy(m_page + kOffset, bytes.data(), bytes.size());
        DWORD old = 0;
        m_bGuarded = ::VirtualProtect(m_page, kPageSize, PAGE_READWRITE | PAGE_GUARD, &old) != FALSE;
    }
    ~GuardedBait()
    {
        if (m_page)
            ::VirtualFree(m_page, 0, MEM_RELEASE);
    }
    GuardedBait(const GuardedBait&) = delete;
    GuardedBait& operator=(const GuardedBait&) = delete;

    bool Ready() const { return m_bGuarded; }
    ULONG_PTR Address() const { return reinterpret_cast<ULONG_PTR>(m_page + kOffset); }
    bool Untouched() const
    {
        MEMORY_BASIC_INFORMATION info{};
        return ::VirtualQuery(m_page, &info, sizeof info) == sizeof info && (info.Protect & PAGE_GUARD) != 0;
    }

private:
    static constexpr SIZE_T kPageSize = 4096;
    static constexpr SIZE_T kOffset = 64;
    BYTE* m_page = nullptr;
    bool m_bGuarded = false;
};

// A moveable global block holding the bytes: a free makes its handle invalid.
class BaitBlock {
public:
    explicit BaitBlock(const std::vector<BYTE>& bytes) : m_block(::GlobalAlloc(GMEM_MOVEABLE, bytes.size())), m_size(bytes.size())
    {
        if (const winlib::GlobalLockGuard<BYTE> lock{m_block.get()})
            std::memcpy(lock.get(), bytes.data(), bytes.size());
    }
    ULONG_PTR Handle() const { return reinterpret_cast<ULONG_PTR>(m_block.get()); }
    bool Intact() const { return ::GlobalSize(m_block.get()) == m_size && (::GlobalFlags(m_block.get()) & GMEM_LOCKCOUNT) == 0; }

private:
    winlib::GlobalMemory m_block;
    SIZE_T m_size;
};

void RegisterBrowserFrameClass()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), kBrowserFrameClass, &windowClass))
        return;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kBrowserFrameClass;
    ASSERT_NE(::RegisterClassExA(&windowClass), 0);
}

// A browser frame born now, as the browser makes the frame of a new window.
HWND CreateBrowserFrame()
{
    return ::CreateWindowExA(0, kBrowserFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

LRESULT FrameState(HWND frame)
{
    return ::SendMessageA(frame, PopupStateMsg(), kFrameAskState, 0);
}

class HostileProcess : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        CleanListsTest::SetUp();
        RegisterBrowserFrameClass();
    }
    void TearDown() override
    {
        CPopupHooks::RemoveAll();
        for (const HWND window : m_windows)
            ::DestroyWindow(window);
        CleanListsTest::TearDown();
    }

    HWND BrowserFrame()
    {
        const HWND frame = CreateBrowserFrame();
        m_windows.push_back(frame);
        return frame;
    }

private:
    std::vector<HWND> m_windows;
};

TEST_F(HostileProcess, MemoryNamedInMessagesAndPropertiesIsNeitherReadNorFreed)
{
    const GuardedBait bait(LastPopupBytes());
    ASSERT_TRUE(bait.Ready());
    const BaitBlock block(LastPopupBytes());

    // The toolbar of a browser window, and a popup held back without asking whose query
    // window waits for the popup's page.
    const HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 200, 50, nullptr, nullptr, nullptr,
                                          nullptr);
    test::RecordingToolbarOwner owner;
    CAdwardenToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(parent, RECT{0, 0, 200, 25}, owner));
    test::FakePopupFrame popup;
    PopupHandoff held = Suppressed("about:blank");
    held.originWindow = toolbar.Window();
    const HWND query = CSPQueryWindow::CreateIn(popup.frame(), held);
    ASSERT_NE(query, nullptr);

    EXPECT_EQ(test::RunChild("--child name-memory " + Hex(reinterpret_cast<ULONG_PTR>(toolbar.Window())) + " " +
                             Hex(reinterpret_cast<ULONG_PTR>(query)) + " " +
                             Hex(reinterpret_cast<ULONG_PTR>(popup.frame())) + " " + Hex(bait.Address()) + " " +
                             Hex(block.Handle())),
              0u)
        << "the query window took a text from another process";
    EXPECT_FALSE(CPopupHooks::TakeFrameExtent(popup.frame())) << "the size property holds nothing of ours";
    test::PumpFor(200ms);

    EXPECT_TRUE(bait.Untouched()) << "memory that another process named was read or freed";
    EXPECT_TRUE(block.Intact()) << "a block that another process named was locked or freed";
    EXPECT_FALSE(toolbar.LastPopup()) << "nothing named by another process is kept as the last popup";
    EXPECT_EQ(ReadSetting(setting::BlockedCount), 0u) << "no forged navigation recorded the popup";

    ::DestroyWindow(query);
    toolbar.Destroy();
    ::DestroyWindow(parent);
}

TEST_F(HostileProcess, DefDataNamingMemoryOfThisProcessIsNeverTakenForAHandoff)
{
    const GuardedBait bait(EncodePopupHandoff(Suppressed("http://bait.example/")));
    ASSERT_TRUE(bait.Ready());
    const BaitBlock block(EncodePopupHandoff(Suppressed("http://bait.example/")));
    for (const bool handedOff : {false, true}) {
        for (const ULONG_PTR named : {bait.Address(), block.Handle()}) {
            SCOPED_TRACE(std::string(handedOff ? "over a hand-off of this process, " : "alone, ") +
                         (named == bait.Address() ? "a pointer" : "a global handle"));
            if (handedOff) {
                ASSERT_TRUE(StorePendingHandoff(Suppressed("http://ads.example/")));
            }
            ASSERT_EQ(test::RunChild("--child write-defdata " + Hex(named)), 0u);
            CPopupHooks::InstallHeldPopupHook();
            const HWND frame = BrowserFrame();
            EXPECT_EQ(FrameState(frame), kFrameNotSubclassed) << "the frame is nobody's popup";
            EXPECT_EQ(ReadSetting(setting::DefData), static_cast<DWORD>(named)) << "the value is left to its writer";
            EXPECT_TRUE(bait.Untouched());
            EXPECT_TRUE(block.Intact());
            DeleteSetting(setting::DefData);
        }
    }
}

TEST_F(HostileProcess, AHandoffOfABrowserThatDiedTakesNoFrameAndExpires)
{
    const winlib::KernelHandle stored(::CreateEventA(nullptr, TRUE, FALSE, "QueryTestsHandedOff"));
    test::ChildProcess browser("--child hand-off-and-hang QueryTestsHandedOff");
    ASSERT_TRUE(test::WaitServingMessages(stored.get(), 60000));
    browser.Kill();
    const DWORD died = ::GetTickCount();
    ASSERT_NE(ReadSetting(setting::DefData), 0u) << "the dead browser's hand-off is still announced";

    // Its popup is not coming: the next browser frame is an ordinary, visible window.
    EXPECT_FALSE(StorePendingHandoff(Suppressed("http://ads.example/mine"))) << "the slot is taken for a while";
    CPopupHooks::InstallHeldPopupHook();
    const HWND unrelated = BrowserFrame();
    EXPECT_EQ(FrameState(unrelated), kFrameNotSubclassed);
    EXPECT_EQ(::GetWindowLongPtrA(unrelated, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);

    // A few seconds later the slot is free for this browser's popups again.
    const DWORD lifetimeMs = (kHandoffLifetimeSeconds + 2) * 1000;
    test::PumpFor(std::chrono::milliseconds(lifetimeMs - std::min(lifetimeMs, ::GetTickCount() - died)));
    PopupHandoff asked = Suppressed("http://ads.example/asked");
    asked.ask = true;
    ASSERT_TRUE(StorePendingHandoff(asked));
    CPopupHooks::InstallHeldPopupHook();
    const HWND popup = BrowserFrame();
    EXPECT_EQ(FrameState(popup), kFrameSubclassed) << "this browser's own popup, to be asked about";
    EXPECT_EQ(ReadSetting(setting::DefData), 0u);
}

} // namespace
