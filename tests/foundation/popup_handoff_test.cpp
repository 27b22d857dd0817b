#include "foundation/popup_handoff.h"

#include "foundation/settings.h"
#include "test_support.h"

namespace {

PopupHandoff Record(DWORD origin, DWORD category, bool ask, const char* from, const char* to)
{
    PopupHandoff record;
    record.originWindow = static_cast<HWND>(ULongToHandle(origin));
    record.category = category;
    record.ask = ask;
    record.originAddress = from;
    record.destinationAddress = to;
    return record;
}

PopupHandoff WithSize(PopupHandoff record, DWORD width, DWORD height)
{
    record.hasSize = true;
    record.width = width;
    record.height = height;
    return record;
}

TEST(PopupHandoffLayout, EncodesTheShortAndLongFormsByteForByte)
{
    const struct {
        const char* label;
        PopupHandoff record;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"short",
         Record(0x00A1B2C3, 5, true, "ab", "c"),
         {0xC3, 0xB2, 0xA1, 0x00, 5, 0, 0, 0, 1, 'a', 'b', 0, 'c', 0}},
        {"short, empty addresses, not asked",
         Record(0x12, 0x01020304, false, "", ""),
         {0x12, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0}},
        {"long",
         WithSize(Record(0x10, 6, true, "x", "yz"), 640, 0x01020304),
         {0x10, 0, 0, 0, 6, 0, 0, 0, 1, 'x', 0, 'y', 'z', 0, 0x80, 0x02, 0, 0, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        const std::vector<BYTE> encoded = EncodePopupHandoff(c.record);
        EXPECT_EQ(encoded, c.bytes) << c.label;
        const size_t n = c.record.originAddress.size();
        const size_t m = c.record.destinationAddress.size();
        EXPECT_EQ(encoded.size(), n + m + (c.record.hasSize ? 19 : 11)) << c.label;

        const auto decoded = DecodePopupHandoff(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(decoded) << c.label;
        EXPECT_EQ(*decoded, c.record) << c.label;
        EXPECT_EQ(DecodePopupHandoffAskFlag(c.bytes.data(), c.bytes.size()), c.record.ask) << c.label;
    }
}

TEST(PopupHandoffLayout, RejectsTruncatedRecordsAndIgnoresAPartialSize)
{
    const std::vector<BYTE> full = EncodePopupHandoff(WithSize(Record(1, 2, true, "from", "to"), 3, 4));
    // Cut inside the header, inside the origin address, inside the destination address.
    for (const size_t size : {0u, 8u, 9u, 12u, 14u, 16u})
        EXPECT_FALSE(DecodePopupHandoff(full.data(), size)) << size;
    EXPECT_FALSE(DecodePopupHandoffAskFlag(full.data(), 8));
    EXPECT_EQ(DecodePopupHandoffAskFlag(full.data(), 9), true);

    // The short record ends after the destination's NUL; up to seven more bytes are no size.
    const size_t shortSize = full.size() - 8;
    for (const size_t size : {shortSize, shortSize + 4, shortSize + 7}) {
        const auto decoded = DecodePopupHandoff(full.data(), size);
        ASSERT_TRUE(decoded) << size;
        EXPECT_FALSE(decoded->hasSize) << size;
        EXPECT_EQ(decoded->destinationAddress, "to");
    }
}

TEST(PopupHandoffLayout, DefDataTakesOnlyHandlesThatSurviveThirtyTwoBits)
{
    EXPECT_EQ(HandleToDefData(reinterpret_cast<HGLOBAL>(static_cast<ULONG_PTR>(0x7FFF1234))), 0x7FFF1234u);
    EXPECT_EQ(HandleToDefData(reinterpret_cast<HGLOBAL>(static_cast<ULONG_PTR>(0xFFFF0000))), 0xFFFF0000u);
    EXPECT_FALSE(HandleToDefData(nullptr)) << "0 means no hand-off";
    if constexpr (sizeof(void*) == 8) {
        EXPECT_FALSE(HandleToDefData(reinterpret_cast<HGLOBAL>(static_cast<ULONG_PTR>(0x100001234ull))));
        EXPECT_FALSE(HandleToDefData(reinterpret_cast<HGLOBAL>(static_cast<ULONG_PTR>(0xFFFFFFFF80001234ull))));
    }
}

TEST(PopupHandoffBlock, IsShareableMovableMemoryHoldingTheRecord)
{
    const PopupHandoff record = WithSize(Record(0x4242, 9, false, "http://a.example/", "http://b.example/"), 300, 200);
    winlib::GlobalMemory block = CreatePopupHandoffBlock(record);
    ASSERT_TRUE(block);
    EXPECT_EQ(::GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u) << "left unlocked";
    EXPECT_NE(::GlobalFlags(block.get()) & GMEM_DDESHARE, 0u);
    EXPECT_EQ(::GlobalSize(block.get()), EncodePopupHandoff(record).size());
    const auto read = ReadPopupHandoff(block.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, record);
    EXPECT_EQ(ReadPopupHandoffAskFlag(block.get()), false);
}

class PopupHandoffRoute : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        CleanSettingsTest::SetUp();
        test::RegisterRecordingClass(names::kQueryWindowClass);
    }

    static HWND QueryWindow() { return test::CreateRecordingWindow(names::kQueryWindowClass, nullptr, WS_POPUP); }
};

TEST_F(PopupHandoffRoute, SecondRequestWhilePendingIsRefusedAndTheFirstFrameGetsTheFirstRecord)
{
    const PopupHandoff first = WithSize(Record(0x1111, 5, true, "http://origin.example/", "http://ad.example/1"), 1, 2);
    const PopupHandoff second = Record(0x2222, 4, false, "http://origin.example/", "http://ad.example/2");

    ASSERT_TRUE(StorePendingHandoff(first));
    const DWORD pending = ReadSetting(setting::DefData);
    ASSERT_NE(pending, 0u);
    EXPECT_TRUE(PendingHandoffAsks());
    EXPECT_FALSE(StorePendingHandoff(second)) << "a hand-off is pending";
    EXPECT_EQ(ReadSetting(setting::DefData), pending);

    const HWND queryWindow = QueryWindow();
    EXPECT_EQ(TakePendingHandoff(queryWindow), first.originWindow);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, setting::DefData.name)) << "taken out of DefData";
    EXPECT_FALSE(PendingHandoffAsks());
    EXPECT_TRUE(WindowHandoffAsks(queryWindow));

    const auto taken = TakeWindowHandoff(queryWindow);
    ASSERT_TRUE(taken);
    PopupHandoff expected = first;
    expected.hasSize = false; // DefData carries the short form
    EXPECT_EQ(*taken, expected);
    EXPECT_EQ(::GetPropA(queryWindow, names::kHandoffProperty), nullptr);
    EXPECT_FALSE(TakeWindowHandoff(queryWindow));
    EXPECT_FALSE(WindowHandoffAsks(queryWindow));

    // The slot is free again: the next popup is handed off.
    ASSERT_TRUE(StorePendingHandoff(second));
    EXPECT_FALSE(PendingHandoffAsks());
    const HWND nextWindow = QueryWindow();
    EXPECT_EQ(TakePendingHandoff(nextWindow), second.originWindow);
    EXPECT_EQ(TakeWindowHandoff(nextWindow), second);
    ::DestroyWindow(queryWindow);
    ::DestroyWindow(nextWindow);
}

TEST_F(PopupHandoffRoute, AWindowThatHasItsRecordKeepsItAndNothingPendingGivesNothing)
{
    const HWND queryWindow = QueryWindow();
    EXPECT_EQ(TakePendingHandoff(queryWindow), nullptr);
    EXPECT_EQ(::GetPropA(queryWindow, names::kHandoffProperty), nullptr);

    ASSERT_TRUE(StorePendingHandoff(Record(0x1111, 5, false, "a", "b")));
    ASSERT_NE(TakePendingHandoff(queryWindow), nullptr);
    const HANDLE attached = ::GetPropA(queryWindow, names::kHandoffProperty);

    ASSERT_TRUE(StorePendingHandoff(Record(0x2222, 5, true, "c", "d")));
    EXPECT_EQ(TakePendingHandoff(queryWindow), nullptr);
    EXPECT_EQ(::GetPropA(queryWindow, names::kHandoffProperty), attached);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, setting::DefData.name)) << "the second one was consumed";
    const auto kept = TakeWindowHandoff(queryWindow);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->destinationAddress, "b");
    ::DestroyWindow(queryWindow);
}

TEST_F(PopupHandoffRoute, ALeftoverIsDiscardedOnlyByTheFirstToolbar)
{
    test::RegisterRecordingClass(names::kToolbarClass);
    const HWND frame = test::CreateRecordingWindow("AdwTestFrame", nullptr, WS_OVERLAPPEDWINDOW);
    const HWND toolbar = test::CreateRecordingWindow(names::kToolbarClass, frame, WS_CHILD);

    test::RawSetDword(HKEY_CURRENT_USER, setting::DefData.name, 0x1234);
    DiscardStaleHandoff(toolbar);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, setting::DefData.name)) << "no other toolbar: a leftover";

    const HWND otherFrame = test::CreateRecordingWindow("AdwTestFrame", nullptr, WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(test::CreateRecordingWindow(names::kToolbarClass, otherFrame, WS_CHILD));
    test::RawSetDword(HKEY_CURRENT_USER, setting::DefData.name, 0x1234);
    DiscardStaleHandoff(toolbar);
    EXPECT_TRUE(test::RawQuery(HKEY_CURRENT_USER, setting::DefData.name)) << "another browser window may own it";

    ::DestroyWindow(otherFrame);
    ::DestroyWindow(frame);
}

} // namespace
