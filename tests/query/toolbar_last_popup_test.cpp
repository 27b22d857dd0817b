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

TEST(ToolbarLastPopup, KeepsTheNewestRecordAndPassesOtherQuestionsOn)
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

    winlib::GlobalMemory first = CreatePopupHandoffBlock(LastPopup("http://ads.example/1"));
    const HGLOBAL firstBlock = first.get();
    EXPECT_NE(::SendMessageA(toolbar.Window(), NotifyMsg(), reinterpret_cast<WPARAM>(first.release()),
                             kNotifyPopupSuppressed),
              0) << "kept: the sender must not free it";
    EXPECT_EQ(toolbar.LastPopup(), firstBlock);

    winlib::GlobalMemory second = CreatePopupHandoffBlock(LastPopup("http://ads.example/2"));
    ::SendMessageA(toolbar.Window(), NotifyMsg(), reinterpret_cast<WPARAM>(second.release()), kNotifyPopupSuppressed);
    const auto kept = ReadPopupHandoff(toolbar.LastPopup());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->destinationAddress, "http://ads.example/2");
    EXPECT_EQ(::GlobalSize(firstBlock), 0u) << "the earlier record is freed";

    EXPECT_EQ(::SendMessageA(toolbar.Window(), NotifyMsg(), 0, 33), 0);
    EXPECT_EQ(passedOn, std::vector<LPARAM>{33});
    toolbar.Destroy();
    ::DestroyWindow(parent);
}

} // namespace
