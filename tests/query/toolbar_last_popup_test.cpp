#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/popup_handoff.h"
#include "host/toolbar.h"

#include <gtest/gtest.h>

namespace {

PopupHandoff LastPopup(const char* destination)
{
    PopupHandoff record{nullptr, 5, true, "http://origin.example/", destination};
    record.hasSize = true;
    record.width = 300;
    record.height = 200;
    return record;
}

bool Send(HWND toolbar, const PopupHandoff& record)
{
    const std::vector<BYTE> bytes = EncodePopupHandoff(record);
    return SendCopyData(toolbar, nullptr, kNotifyPopupSuppressed, bytes.data(), bytes.size());
}

TEST(ToolbarLastPopup, KeepsACopyOfTheNewestRecordAndPassesOtherQuestionsOn)
{
    const HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 200, 50, nullptr, nullptr, nullptr,
                                          nullptr);
    std::vector<LPARAM> passedOn;
    CAdwardenToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(parent, RECT{0, 0, 200, 25}, [&](WPARAM, LPARAM code, bool& handled) {
        passedOn.push_back(code);
        handled = code == 33;
        return LRESULT{0};
    }));

    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/1")));
    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/1"))) << "the same record twice is harmless";
    EXPECT_TRUE(Send(toolbar.Window(), LastPopup("http://ads.example/2")));
    ASSERT_TRUE(toolbar.LastPopup());
    EXPECT_EQ(*toolbar.LastPopup(), LastPopup("http://ads.example/2"));

    // Records that are not one are refused, and the last popup stays.
    PopupHandoff shortForm = LastPopup("http://ads.example/3");
    shortForm.hasSize = false;
    EXPECT_FALSE(Send(toolbar.Window(), shortForm));
    const BYTE garbage[] = {1, 2, 3};
    EXPECT_FALSE(SendCopyData(toolbar.Window(), nullptr, kNotifyPopupSuppressed, garbage, sizeof garbage));
    EXPECT_FALSE(SendCopyData(toolbar.Window(), nullptr, 99, garbage, sizeof garbage));
    EXPECT_EQ(toolbar.LastPopup()->destinationAddress, "http://ads.example/2");

    // A handle named in the old way is neither kept nor freed.
    const HGLOBAL foreign = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), reinterpret_cast<WPARAM>(foreign), kNotifyPopupSuppressed),
              0);
    EXPECT_EQ(::GlobalSize(foreign), 64u);
    ::GlobalFree(foreign);

    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), 0, 33), 0);
    EXPECT_EQ(passedOn, std::vector<LPARAM>{33});
    toolbar.Destroy();
    ::DestroyWindow(parent);
}

} // namespace
