/*
 * Checks the ordered list of levels against a real registry and a recorded table of browser
 * settings. A test stores one-letter levels, builds a collection from them, changes it and
 * compares the slider order or the stored keys. Two numberings run through the tests: a position
 * counts the original level "O", while a slider index skips it unless it is shown. Settings that a
 * collection reads when it is built have to be stored before that.
 */
#include "levels/ic_level_collection.h"

#include "levels/settings_packing.h"
#include "level_test_support.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::StoredLevel;

class LevelCollection : public test::CleanSettingsTest {
protected:
    static void Store(const std::string& names) { test::StoreUserLevels(names); }
    static std::string Order(const CICLevelCollection& levels) { return test::SliderOrder(levels); }

    // Reads keys 0, 1, 2 and so on until one has no name, so a gap in the numbering would cut the
    // result short. Names are joined without a separator.
    static std::string StoredOrder()
    {
        std::string order;
        for (int i = 0;; ++i) {
            const auto name = test::ReadRawString(HKEY_CURRENT_USER, test::UserLevelPath(i), "Name");
            if (!name)
                return order;
            order += *name;
        }
    }

    // Collections read the present switch states here, and applying a level leaves its writes in
    // the log.
    test::TableBrowserSettings m_settings;
};

TEST_F(LevelCollection, LoadsTheUserLevelsAndNumbersThemAroundTheOriginal)
{
    Store("ABOCD");
    CICLevelCollection levels(m_settings);
    EXPECT_EQ(levels.Count(), 5);
    EXPECT_EQ(levels.OriginalPosition(), 2);
    EXPECT_EQ(levels.OriginalRecord()->Name(), "O");
    EXPECT_EQ(Order(levels), "ABCD");
    // Four levels are on the slider while "O" is hidden, so index 4 is already one past the end,
    // although the collection holds five.
    EXPECT_EQ(levels.RecordAt(4), nullptr);
    EXPECT_EQ(levels.RecordAt(-1), nullptr);
    EXPECT_FALSE(levels.IsModified());
    EXPECT_TRUE(m_settings.writes.empty()) << "a normal start changes no setting";

    levels.SetShowOriginal(true);
    EXPECT_EQ(Order(levels), "ABOCD");
    test::SetSettingDword(HKEY_CURRENT_USER, "ShowOriginalSettings", 1);
    // A new collection picks the flag up from the registry; the one above was switched by hand.
    EXPECT_EQ(Order(CICLevelCollection(m_settings)), "ABOCD");
}

TEST_F(LevelCollection, TheCurrentLevelPastTheEndIsTheLast)
{
    Store("OABC");
    struct Case {
        DWORD stored;
        bool showOriginal, disabled;
        int sliderIndex;
        const char* current;
    };
    // The stored number is a position. With "O" at 0 and hidden, stored 9 is limited to position
    // 3, which is slider index 2, "C". Stored 0 is the hidden original itself: the index is -1 and
    // the current record is the next one, "A". Disabled selects the original only while it is
    // shown.
    const Case cases[] = {
        {9, true, false, 3, "C"},  {9, false, false, 2, "C"}, {1, false, false, 0, "A"}, {0, false, false, -1, "A"},
        {2, true, true, 0, "O"},   {2, false, true, 1, "B"},  {0xFFFFFFFF, false, false, 2, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " shown " << c.showOriginal);
        test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", c.stored);
        test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", c.disabled);
        test::SetSettingDword(HKEY_CURRENT_USER, "ShowOriginalSettings", c.showOriginal);
        CICLevelCollection levels(m_settings);
        EXPECT_EQ(levels.CurrentSliderIndex(), c.sliderIndex);
        EXPECT_EQ(levels.CurrentRecord()->Name(), c.current);
    }
}

TEST_F(LevelCollection, ApplyingALevelCarriesItOutAndMakesItCurrent)
{
    Store("AOB");
    // The fields left empty are not written, so key 2 keeps the name "B" and the original flag
    // that Store gave it; only its switches change to Off.
    test::WriteLevelKey(HKEY_CURRENT_USER, test::UserLevelPath(2),
                        StoredLevel{{}, PackSettings(AllSwitches(SwitchState::Off)), {}, {}});
    CICLevelCollection levels(m_settings);
    EXPECT_TRUE(levels.ApplyLevel(1));
    // Slider index 1 is "B" at position 2, and the position is what gets stored.
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", "CurrentLevel"), 2u);
    EXPECT_EQ(m_settings.Get(LevelSwitch::Scripts), SwitchState::Off);
    EXPECT_EQ(m_settings.writes.size(), 15u);

    // Only "A" and "B" are on the slider, so index 2 fails and must leave the current level as it
    // was.
    EXPECT_FALSE(levels.ApplyLevel(2));
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", "CurrentLevel"), 2u);

    EXPECT_EQ(levels.ApplyOriginal(), 1);
    // Store gives each level switches that are On, so On here shows that the original's switches
    // replaced those of "B".
    EXPECT_EQ(m_settings.Get(LevelSwitch::Scripts), SwitchState::On);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", "CurrentLevel"), 2u)
        << "the original level is carried out without becoming current";
}

TEST_F(LevelCollection, ANewLevelIsACopyPutInBeforeItsSource)
{
    Store("OAW");
    CICLevelCollection levels(m_settings);
    levels.RecordAt(1)->SetName("Work");
    levels.RecordAt(1)->SetFactoryLevel(-1);
    // Slider index 1 is "W", now called Work. The copy takes that index and pushes its source to
    // 2.
    CICLevelRecord* added = levels.NewLevelFrom(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(levels.RecordAt(1), added);
    EXPECT_EQ(added->Name(), "New level based on Work");
    EXPECT_EQ(levels.RecordAt(2)->Name(), "Work");
    EXPECT_FALSE(added->IsOriginal());
    EXPECT_EQ(added->FactoryLevel(), -1);
    EXPECT_EQ(added->Switches(), levels.RecordAt(2)->Switches());
    EXPECT_TRUE(levels.IsModified());

    levels.SetShowOriginal(true);
    // Index 0 is "O" now that it is shown. The copy goes in at position 0, which moves the
    // original to 1.
    CICLevelRecord* fromOriginal = levels.NewLevelFrom(0);
    EXPECT_EQ(fromOriginal->Name(), "New level based on O");
    EXPECT_FALSE(fromOriginal->IsOriginal()) << "only one level holds the original settings";
    EXPECT_EQ(levels.OriginalPosition(), 1);

    m_settings.present = AllSwitches(SwitchState::Off);
    // An index past the end has no source level to copy, so the new level is captured from the
    // browser instead. The count is taken before the insertion and again after it, which makes the
    // last index the new record.
    CICLevelRecord* captured = levels.NewLevelFrom(levels.SliderCount());
    EXPECT_EQ(levels.RecordAt(levels.SliderCount() - 1), captured) << "past the end it goes to the end";
    EXPECT_EQ(captured->Name(), "Irritation Level");
    EXPECT_EQ(captured->Switches(), AllSwitches(SwitchState::Off)) << "the present settings";
}

TEST_F(LevelCollection, DeletingAndMovingWorkOnSliderIndices)
{
    struct Move {
        int from, to;
        const char* order;
    };
    // The target is the index the level has after the move, and -1 stands for the end: moving 0 to
    // 3 takes "A" out of ABCD and gives BCDA.
    const Move moves[] = {
        {0, 1, "BACD"}, {1, 0, "BACD"}, {3, 0, "DABC"}, {0, 3, "BCDA"}, {0, -1, "BCDA"},
        {2, 3, "ABDC"}, {2, -1, "ABDC"}, // the second to last moved down ends up last either way
        {7, 0, "ABCD"},                  // no such level: nothing moves
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.from << " to " << m.to);
        test::WipeSettings();
        Store("AOBCD");
        CICLevelCollection levels(m_settings);
        levels.MoveLevel(m.from, m.to);
        EXPECT_EQ(Order(levels), m.order);
        // The slider holds indices 0 to 3, so only the move from 7 finds no level and leaves the
        // collection unmodified.
        EXPECT_EQ(levels.IsModified(), m.from < 4);
    }

    test::WipeSettings();
    Store("AOBC");
    CICLevelCollection levels(m_settings);
    // The slider shows "A", "B" and "C", so index 3 does not exist, even though four levels are
    // stored.
    EXPECT_FALSE(levels.DeleteLevel(3));
    EXPECT_FALSE(levels.IsModified());
    EXPECT_TRUE(levels.DeleteLevel(1));
    EXPECT_EQ(Order(levels), "AC");
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_TRUE(levels.IsModified());
}

TEST_F(LevelCollection, SavingReplacesTheStoredLevels)
{
    Store("AOBCDE");
    CICLevelCollection levels(m_settings);
    levels.DeleteLevel(4);
    levels.MoveLevel(0, -1);
    levels.SaveAll();
    EXPECT_FALSE(levels.IsModified());
    // "E" is deleted and "A" moved to the end. The hidden original is saved too, in its own
    // position.
    EXPECT_EQ(StoredOrder(), "OBCDA");
    // Six keys were stored and five levels remain, so saving also has to remove the key numbered
    // 5.
    EXPECT_EQ(test::SubkeyNames(HKEY_CURRENT_USER, test::kUserLevelsPath).size(), 5u) << "no stale level is left";

    // Slider index 1 is "C" at position 2, so the single save must go to key 2 and leave its
    // neighbours alone.
    levels.RecordAt(1)->SetName("Changed");
    EXPECT_TRUE(levels.IsModified());
    levels.SaveOne(1);
    EXPECT_EQ(StoredOrder(), "OBChangedDA");
    EXPECT_FALSE(levels.IsModified());
    levels.SaveOne(9); // no such level: nothing to store
    EXPECT_EQ(test::SubkeyNames(HKEY_CURRENT_USER, test::kUserLevelsPath).size(), 5u);
}

TEST_F(LevelCollection, CopiesAreDeepAndIndependent)
{
    Store("AOB");
    CICLevelCollection levels(m_settings);
    levels.MoveLevel(0, -1);
    test::SetSettingDword(HKEY_CURRENT_USER, "ShowOriginalSettings", 1);
    CICLevelCollection copy(levels);
    EXPECT_TRUE(copy.ShowOriginal()) << "read afresh, not copied";
    // The source was modified by the move, but a copy starts out unmodified.
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(Order(copy), "OBA");

    // The copy shows the original, so index 0 is "O" here, while index 0 in the source is "B".
    copy.RecordAt(0)->SetName("Renamed");
    copy.DeleteLevel(2);
    EXPECT_EQ(Order(levels), "BA") << "the copy's changes stay in the copy";
    EXPECT_EQ(levels.OriginalRecord()->Name(), "O");

    levels.CopyFrom(copy);
    EXPECT_EQ(levels.Count(), 2);
    EXPECT_EQ(levels.OriginalRecord()->Name(), "Renamed");
    EXPECT_NE(levels.OriginalRecord(), copy.OriginalRecord());
    // Copying a collection onto itself must not empty it.
    levels.CopyFrom(levels);
    EXPECT_EQ(levels.Count(), 2);
}

// The Order Levels dialog gives its order back this way: the page keeps its records and
// only their contents change.
TEST_F(LevelCollection, ContentsGoBackByPositionIntoTheSameRecords)
{
    Store("AOBC");
    CICLevelCollection levels(m_settings);
    CICLevelCollection copy(levels);
    // "C" goes in at position 0, so the copy's order by position is C, A, O, B and the original
    // moves from 1 to 2.
    copy.MoveLevel(2, 0);
    const CICLevelRecord* moved = copy.RecordAt(0);
    EXPECT_EQ(copy.SliderIndexOf(moved), 0);
    EXPECT_EQ(copy.SliderIndexOf(copy.OriginalRecord()), -1) << "the original level is not on the slider";
    EXPECT_EQ(copy.SliderIndexOf(levels.RecordAt(0)), -1) << "a record of another collection";

    const CICLevelRecord* first = levels.RecordAt(0);
    levels.AssignContentsFrom(copy);
    EXPECT_EQ(Order(levels), "CAB");
    // The record object is the same, though it now holds the contents of "C", so pointers to it
    // stay usable.
    EXPECT_EQ(levels.RecordAt(0), first);
    EXPECT_TRUE(levels.IsModified());
    levels.SetShowOriginal(true);
    EXPECT_EQ(Order(levels), "CAOB");

    CICLevelCollection fewer(levels);
    fewer.DeleteLevel(0);
    levels.AssignContentsFrom(fewer);
    EXPECT_EQ(Order(levels), "CAOB") << "collections of different sizes do not mix";
}

} // namespace
