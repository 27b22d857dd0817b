/*
 * Drives a real toolbar window with messages and checks what it keeps as the last popup and what
 * it passes to its owner. Records are encoded to bytes and sent as copy data. The picture of the
 * menu button mirrors the state: 1 with no popup kept, 0 with one. The steps of the single test
 * build on each other, so their order matters: the refusals are checked against the record kept
 * before them, and the owner's list grows across the whole test.
 */
#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/popup_handoff.h"
#include "host/toolbar.h"
#include "host/toolbar_owner.h"

#include <gtest/gtest.h>
#include <commctrl.h>

namespace {

// Answers the band's questions by writing them down.
class RecordingOwner : public ToolbarOwner {
public:
    std::string PageAddress() const override { return "http://page.example/"; }
    int PageStatus() const override { return 0; }
    void OpenInNewWindow(const std::string&, const SIZE*, bool) override {}
    void ShowLastPopup(const std::string&, DWORD) override {}
    void BandInfoChanged() override { ++bandInfoChanges; }
    void RefreshPage() override { ++pageRefreshes; }
    void RefreshFlashEnabled() override {}
    void RefreshWarnings() override {}
    void WarningDialogSeen(bool) override {}
    LRESULT AnswerToolbar(WPARAM, LPARAM code, bool& handled) override
    {
        passedOn.push_back(code);
        // Only 33 counts as handled, though other codes would be recorded as well.
        handled = code == 33;
        return 0;
    }

    std::vector<LPARAM> passedOn;
    int bandInfoChanges = 0;
    int pageRefreshes = 0;
};

// The picture of the main-menu button (command 8000) in its strip.
LRESULT MenuButtonImage(HWND toolbar)
{
    // The strip is a child of the toolbar with control id 102; the button is then addressed by its
    // command, not by its position.
    const HWND strip = ::GetDlgItem(toolbar, 102);
    return ::SendMessageA(strip, TB_GETBITMAP, 8000, 0);
}

PopupHandoff LastPopup(const char* destination)
{
    PopupHandoff record{nullptr, 5, true, "http://origin.example/", destination};
    // The size is needed for the toolbar to accept the record: the test below clears this flag and
    // expects a refusal.
    record.hasSize = true;
    record.width = 300;
    record.height = 200;
    return record;
}

bool Send(HWND toolbar, const PopupHandoff& record)
{
    // The bytes need to live only until the call returns, as copy data is sent and not posted. The
    // result tells whether the toolbar took the record.
    const std::vector<BYTE> bytes = EncodePopupHandoff(record);
    return SendCopyData(toolbar, nullptr, kNotifyPopupSuppressed, bytes.data(), bytes.size());
}

TEST(ToolbarLastPopup, KeepsACopyOfTheNewestRecordAndPassesOtherQuestionsOn)
{
    const HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 200, 50, nullptr, nullptr, nullptr,
                                          nullptr);
    RecordingOwner owner;
    CAdwardenToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(parent, RECT{0, 0, 200, 25}, owner));
    EXPECT_EQ(MenuButtonImage(toolbar.Window()), 1);

    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/1")));
    EXPECT_EQ(MenuButtonImage(toolbar.Window()), 0) << "the button shows that a popup was held back";
    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/1"))) << "the same record twice is harmless";
    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/2")));
    ASSERT_TRUE(toolbar.LastPopup());
    // Compared by value with a newly built record, so every step from encoding to keeping must
    // preserve the fields.
    EXPECT_EQ(*toolbar.LastPopup(), LastPopup("http://ads.example/2"));

    // Records that are not one are refused, and the last popup stays.
    PopupHandoff shortForm = LastPopup("http://ads.example/3");
    shortForm.hasSize = false;
    EXPECT_FALSE(Send(toolbar.Window(), shortForm));
    // Three bytes under the right code fail as a record; under code 99 they are refused too.
    const BYTE garbage[] = {1, 2, 3};
    EXPECT_FALSE(SendCopyData(toolbar.Window(), nullptr, kNotifyPopupSuppressed, garbage, sizeof garbage));
    EXPECT_FALSE(SendCopyData(toolbar.Window(), nullptr, 99, garbage, sizeof garbage));
    // Three refusals later, the second record is still the one kept.
    EXPECT_EQ(toolbar.LastPopup()->destinationAddress, "http://ads.example/2");

    // A handle named in the old way is neither kept nor freed.
    const HGLOBAL foreign = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), reinterpret_cast<WPARAM>(foreign), kNotifyPopupSuppressed),
              0);
    // The block still has its 64 bytes, so the toolbar did not free it. The test owns it and frees
    // it next.
    EXPECT_EQ(::GlobalSize(foreign), 64u);
    ::GlobalFree(foreign);

    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), 0, 33), 0);
    // Just 33: the popup messages sent before it were dealt with by the toolbar and did not reach
    // the owner.
    EXPECT_EQ(owner.passedOn, std::vector<LPARAM>{33});

    // A rebuild is not done while the sender waits: it comes back to the toolbar as
    // command 8100, and then tells the band that its size may have changed.
    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), 0, 12), 0);
    // The send has returned, yet the owner has heard nothing: the rebuild is still waiting in the
    // message queue.
    EXPECT_EQ(owner.bandInfoChanges, 0);
    MSG msg;
    // Takes only messages for the toolbar and its children, and ends when none are left instead of
    // waiting for more.
    while (::PeekMessageA(&msg, toolbar.Window(), 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(owner.bandInfoChanges, 1);
    // Unlike 33, code 12 is not passed on to the owner.
    EXPECT_EQ(owner.passedOn, std::vector<LPARAM>{33});

    toolbar.ClearLastPopup();
    EXPECT_FALSE(toolbar.LastPopup());
    // Clearing the popup puts the button back to its first picture.
    EXPECT_EQ(MenuButtonImage(toolbar.Window()), 1);
    toolbar.Destroy();
    ::DestroyWindow(parent);
}

} // namespace
