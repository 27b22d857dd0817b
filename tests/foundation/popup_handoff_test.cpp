/*
 * Covers the hand-off of a popup from the window that opened it to the browser frame that follows,
 * in three layers. The layout tests fix the bytes of a record, the marker tests fix the DWORD that
 * tells other processes a hand-off is pending, and the route tests run store, query and take
 * against the real registry. DefData holds only the marker, while the record waits in the process
 * that stored it, so a take succeeds only where marker and record belong together.
 */
#include "foundation/popup_handoff.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "support/raw_registry.h"
#include "support/recording_window.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

namespace {

// Builds the short form: hasSize is left at its default, and WithSize turns a copy into the long
// form.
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

// The layout is window, category (four bytes each, low byte first), one ask byte, two
// NUL-terminated addresses and, in the long form, width and height. Fixed parts and NULs make 4 +
// 4 + 1 + 1 + 1 = 11 bytes, or 19 with the size; "ab" and "c" add 3, which gives the 14 bytes of
// the first row.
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

        // Decodes the literal bytes, not the encoder's output, so a mistake made alike in both
        // directions cannot cancel out.
        const auto decoded = DecodePopupHandoff(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(decoded) << c.label;
        EXPECT_EQ(*decoded, c.record) << c.label;
        EXPECT_EQ(DecodePopupHandoffAskFlag(c.bytes.data(), c.bytes.size()), c.record.ask) << c.label;
    }
}

TEST(PopupHandoffLayout, RejectsTruncatedRecordsAndIgnoresAPartialSize)
{
    // 25 bytes: the header is 9, "from" with its NUL ends at 14, "to" with its NUL at 17, and the
    // size takes the last 8. A cut at 16 has both letters of "to" but no NUL, and must still be
    // refused.
    const std::vector<BYTE> full = EncodePopupHandoff(WithSize(Record(1, 2, true, "from", "to"), 3, 4));
    // Cut inside the header, inside the origin address, inside the destination address.
    for (const size_t size : {0u, 8u, 9u, 12u, 14u, 16u})
        EXPECT_FALSE(DecodePopupHandoff(full.data(), size)) << size;
    // The ask flag is the byte at index 8, so nine bytes are enough to read it even though the
    // whole record cannot be decoded from them.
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

TEST(PopupHandoffMarker, CarriesTheSecondItWasWrittenAndExpiresAfterTheLifetime)
{
    // The time fills the upper half and the second argument the lower: 0x2345 and 0x789A. Both are
    // cut to sixteen bits, so the next line's arguments would give 0 if nothing prevented it.
    EXPECT_EQ(MakeHandoffMarker(0x12345, 0x6789A), 0x2345789Au) << "low sixteen bits of each";
    EXPECT_NE(MakeHandoffMarker(0x10000, 0x10000), 0u) << "0 means no hand-off";
    // Ages are taken modulo 65536 seconds. From 0xFFFF to 0x10002 the time part goes to 0x0002, an
    // age of 3; to 0x10010 it is 17, which is too old. A marker 100 seconds ahead has an age of
    // 65436 and so counts as expired too.
    const struct {
        DWORD written, now;
        bool expired;
    } cases[] = {
        {100, 100, false},
        {100, 100 + kHandoffLifetimeSeconds, false},
        {100, 101 + kHandoffLifetimeSeconds, true},
        {0xFFFF, 0x10002, false}, // across the wrap of the time part
        {0xFFFF, 0x10010, true},
        {200, 100, true},         // from "the future": a leftover of another boot
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandoffMarkerExpired(MakeHandoffMarker(c.written, 1), c.now), c.expired)
            << c.written << " " << c.now;
}

class PopupHandoffRoute : public test::CleanSettingsTest {};

TEST_F(PopupHandoffRoute, ASecondRequestWhilePendingIsRefusedAndTheRecordStaysInTheProcess)
{
    const PopupHandoff first = WithSize(Record(0x1111, 5, true, "http://origin.example/", "http://ad.example/1"), 1, 2);
    const PopupHandoff second = Record(0x2222, 4, false, "http://origin.example/", "http://ad.example/2");

    ASSERT_TRUE(StorePendingHandoff(first));
    const DWORD pending = ReadSetting(setting::DefData);
    ASSERT_NE(pending, 0u);
    EXPECT_FALSE(HandoffMarkerExpired(pending, ::GetTickCount() / 1000)) << "a marker of now";
    EXPECT_TRUE(PendingHandoffAsks());
    EXPECT_FALSE(StorePendingHandoff(second)) << "a hand-off is pending";
    // The refused store must leave the marker as it was, or the first hand-off could no longer be
    // matched to its record.
    EXPECT_EQ(ReadSetting(setting::DefData), pending);

    const auto taken = TakePendingHandoff();
    ASSERT_TRUE(taken);
    PopupHandoff expected = first;
    expected.hasSize = false; // the short form waits for the frame
    EXPECT_EQ(*taken, expected);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, setting::DefData.name)) << "taken out of DefData";
    EXPECT_FALSE(PendingHandoffAsks());
    EXPECT_FALSE(TakePendingHandoff()) << "taken once";

    // The slot is free again: the next popup is handed off.
    ASSERT_TRUE(StorePendingHandoff(second));
    // Both stores usually fall within the same second, so the time half alone would not tell the
    // two markers apart.
    EXPECT_NE(ReadSetting(setting::DefData), pending) << "every hand-off gets a marker of its own";
    EXPECT_EQ(TakePendingHandoff(), second);
}

TEST_F(PopupHandoffRoute, AMarkerOfAnotherCopyKeepsTheSlotUntilItExpires)
{
    const DWORD now = ::GetTickCount() / 1000;
    const DWORD live = MakeHandoffMarker(now, 0x4242);
    test::RawSetDword(HKEY_CURRENT_USER, setting::DefData.name, live);
    EXPECT_FALSE(StorePendingHandoff(Record(1, 5, false, "a", "b")));
    EXPECT_FALSE(TakePendingHandoff()) << "nothing of this process is pending";
    EXPECT_EQ(ReadSetting(setting::DefData), live);

    // Sixty seconds is past the lifetime. Soon after a boot the subtraction may wrap below zero,
    // but the low sixteen bits still lie sixty seconds back, so the marker is expired all the
    // same.
    test::RawSetDword(HKEY_CURRENT_USER, setting::DefData.name, MakeHandoffMarker(now - 60, 0x4242));
    EXPECT_TRUE(StorePendingHandoff(Record(1, 5, false, "a", "b")));
    // Another copy overwrites the slot before this process's frame comes: ours is not coming.
    test::RawSetDword(HKEY_CURRENT_USER, setting::DefData.name, live);
    EXPECT_FALSE(TakePendingHandoff());
    EXPECT_EQ(ReadSetting(setting::DefData), live) << "the other copy's marker stays";
}

TEST_F(PopupHandoffRoute, ALeftoverIsDiscardedOnlyByTheFirstToolbar)
{
    test::RegisterRecordingClass(names::kToolbarClass);
    const HWND frame = test::CreateRecordingWindow("AdwTestFrame", nullptr, WS_OVERLAPPEDWINDOW);
    const HWND toolbar = test::CreateRecordingWindow(names::kToolbarClass, frame, WS_CHILD);

    // The same value is used in both halves of the test, so the different outcome can only come
    // from the second toolbar. The toolbar passed in must not count itself as another one.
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
