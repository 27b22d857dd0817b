/*
 * Checks how two masks of page elements, found and turned off, are fed and reported. SetWarnings
 * comes before MarkFound in these tests, because its bits decide which found kinds are recorded.
 * The level and the change listener are then checked against the two masks. The last test also
 * uses the stored annoyance count, which outlives a single status object.
 */
#include "levels/page_kinds.h"
#include "levels/page_status.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD kAllWarnings = 0xFFFFFFFF;

// Each kind is reported as found only while its own "warn me" bit is set.
TEST(PageStatus, FoundKindsFollowTheirWarnMeBits)
{
    struct Case {
        DWORD kind;
        DWORD warnMe;
    };
    // Scripts and NOSCRIPT share warning bit 0x1, so the two kinds are let through or held back
    // together.
    const Case cases[] = {
        {page_kind::kFlash, 0x8},          {page_kind::kTimers, 0x200},       {page_kind::kMarquees, 0x100},
        {page_kind::kActiveX, 0x80},       {page_kind::kJava, 0x20},          {page_kind::kMouseTricks, 0x400},
        {page_kind::kWarnings, 0x800},     {page_kind::kScripts, 0x1},        {page_kind::kPopups, 0x1000},
        {page_kind::kAnimatedImages, 0x4}, {page_kind::kMetaRefresh, 0x2000}, {page_kind::kResize, 0x4000},
        {page_kind::kCookies, 0x40},       {page_kind::kBackgroundSound, 0x10}, {page_kind::kImages, 0x2},
        {page_kind::kNoScript, 0x1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "kind 0x" << c.kind);
        CPageStatusMasks only;
        only.SetWarnings(c.warnMe);
        only.MarkFound(c.kind);
        // Masked with the kind, because marking one kind can add another: Flash brings ActiveX
        // along when that warning is on too.
        EXPECT_EQ(only.FoundMask() & c.kind, c.kind);

        CPageStatusMasks allBut;
        // The reverse check: for Flash this is 0xFFFFFFF7, so no bit other than its own may let
        // the kind through.
        allBut.SetWarnings(kAllWarnings & ~c.warnMe);
        allBut.MarkFound(c.kind);
        EXPECT_EQ(allBut.FoundMask() & c.kind, 0u);
    }
}

TEST(PageStatus, FlashIsAlsoActiveXAndMouseTricksAreAlsoScripts)
{
    CPageStatusMasks status;
    status.SetWarnings(kAllWarnings);
    status.MarkFound(page_kind::kFlash);
    EXPECT_EQ(status.FoundMask(), page_kind::kFlash | page_kind::kActiveX);
    status.MarkFound(page_kind::kMouseTricks);
    EXPECT_EQ(status.FoundMask(), page_kind::kFlash | page_kind::kActiveX | page_kind::kMouseTricks | page_kind::kScripts);

    // Without the ActiveX warning only the movie is reported.
    CPageStatusMasks noActiveX;
    noActiveX.SetWarnings(kAllWarnings & ~0x80u);
    noActiveX.MarkFound(page_kind::kFlash);
    EXPECT_EQ(noActiveX.FoundMask(), page_kind::kFlash);

    // A movie found after an ActiveX control is still reported.
    CPageStatusMasks controlFirst;
    controlFirst.SetWarnings(kAllWarnings);
    // The ActiveX bit is already set when the movie arrives, so this fails if an overlap with the
    // mask is taken to mean that nothing is new.
    controlFirst.MarkFound(page_kind::kActiveX);
    controlFirst.MarkFound(page_kind::kFlash);
    EXPECT_EQ(controlFirst.FoundMask(), page_kind::kFlash | page_kind::kActiveX);
}

TEST(PageStatus, LevelAndListenerFollowTheMasks)
{
    CPageStatusMasks status;
    status.SetWarnings(0);
    std::vector<int> levels;
    status.OnChange([&](int level) { levels.push_back(level); });

    // With Warnings 0 nothing is found; only what was turned off shows.
    status.MarkFound(page_kind::kMarquees);
    EXPECT_EQ(status.FoundMask(), 0u);
    EXPECT_EQ(status.Level(), 0);
    EXPECT_TRUE(levels.empty());

    status.MarkTurnedOff(page_kind::kTimers);
    status.MarkTurnedOff(page_kind::kTimers); // no change, no update
    EXPECT_EQ(status.TurnedOffMask(), page_kind::kTimers);
    EXPECT_EQ(status.Level(), 2);
    EXPECT_EQ(levels, (std::vector<int>{2}));

    status.SetWarnings(kAllWarnings);
    status.MarkFound(page_kind::kMarquees);
    // A found marquee would give level 1, but level 2 holds for as long as something is turned
    // off.
    EXPECT_EQ(status.Level(), 2);
    status.ClearTurnedOff(page_kind::kTimers);
    EXPECT_EQ(status.Level(), 1);
    EXPECT_TRUE(status.TakeFound(page_kind::kMarquees));
    EXPECT_FALSE(status.TakeFound(page_kind::kMarquees));
    EXPECT_EQ(status.Level(), 0);
    status.MarkTurnedOff(page_kind::kFlash);
    status.Reset();
    EXPECT_EQ(status.TurnedOffMask(), 0u);
    // The listener hears of mask changes, not only of level changes. Timers off gives 2, the found
    // marquee 2 again, clearing the timers 1, taking the marquee 0, Flash off 2 and Reset 0.
    // SetWarnings and the second TakeFound add no entry.
    EXPECT_EQ(levels, (std::vector<int>{2, 2, 1, 0, 2, 0}));
}

// A browser before version 6 has no meta refresh switch: a refresh is only found.
TEST(PageStatus, MetaRefreshBeforeVersion6IsOnlyFound)
{
    CPageStatusMasks old(false);
    old.SetWarnings(kAllWarnings);
    old.MarkTurnedOff(page_kind::kMetaRefresh);
    EXPECT_EQ(old.TurnedOffMask(), 0u);
    EXPECT_EQ(old.FoundMask(), page_kind::kMetaRefresh);
    // Only a mask that is exactly the refresh is moved to the found side. Combined with timers it
    // is stored as turned off, both bits together.
    old.MarkTurnedOff(page_kind::kMetaRefresh | page_kind::kTimers);
    EXPECT_EQ(old.TurnedOffMask(), page_kind::kMetaRefresh | page_kind::kTimers);

    CPageStatusMasks current(true);
    current.MarkTurnedOff(page_kind::kMetaRefresh);
    EXPECT_EQ(current.TurnedOffMask(), page_kind::kMetaRefresh);
}

// Each kind turned off for the first time on a page counts as one annoyance; popups have a
// count of their own.
TEST(PageStatus, NewKindsTurnedOffCountAsAnnoyances)
{
    WriteSetting(setting::AnnoyanceCount, 5);
    CPageStatusMasks status;
    status.MarkTurnedOff(page_kind::kPopups);
    status.MarkTurnedOff(page_kind::kTimers);
    status.MarkTurnedOff(page_kind::kTimers);
    status.MarkTurnedOff(page_kind::kMarquees);
    // Starting from 5, timers and marquees add one each; the repeated timers and the popup add
    // nothing.
    EXPECT_EQ(ReadSetting(setting::AnnoyanceCount), 7u);
    // Reset empties the turned-off mask, so timers count as new again and the total goes from 7 to
    // 8.
    status.Reset();
    status.MarkTurnedOff(page_kind::kTimers);
    EXPECT_EQ(ReadSetting(setting::AnnoyanceCount), 8u);
    DeleteSetting(setting::AnnoyanceCount);
}

} // namespace
