/*
 * Checks what constructing a CICLevelCollection does to the stored levels and to the browser's
 * switches. The work happens in the constructor, so each test first stores its levels and
 * settings, then builds the collection, then reads the registry and m_settings.writes, which lists
 * the switch changes in order. FirstStart begins with factory levels at most and expects the
 * original settings to be captured as a level; LaterStart begins with user levels already stored.
 * Tests that loop over cases wipe the stored settings and clear the recorded writes before each
 * one.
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
using test::With;

// Stored() reads CurrentLevel, InstallSettings and the other single values from this key, while
// the levels have keys of their own.
constexpr char kSettingsKey[] = "SOFTWARE\\Adwarden";

// The browser as a user finds it: everything on, cookies and popups allowed.
SwitchStates Untouched()
{
    // Cookies and popups are set separately because they use Allow and Block where the other
    // switches use On and Off.
    return With(With(AllSwitches(SwitchState::On), LevelSwitch::Cookies, SwitchState::Allow), LevelSwitch::Popups,
                SwitchState::Allow);
}

SwitchStates LowLevel()
{
    return With(With(AllSwitches(SwitchState::Off), LevelSwitch::Cookies, SwitchState::Block), LevelSwitch::Popups,
                SwitchState::Block);
}

// What the first start leaves with InstallSettings 5 on an untouched browser, with a
// switch left alone and cookies of its own, which the comparison does not look at.
SwitchStates MediumLevel()
{
    SwitchStates states = Untouched();
    for (const LevelSwitch id : {LevelSwitch::ImageAnimation, LevelSwitch::FlashAutoplay})
        states = With(states, id, SwitchState::Off);
    states = With(states, LevelSwitch::Popups, SwitchState::Block);
    // Scripts and cookies differ from the browser's state on purpose: NoChange against On, and
    // Block against Allow. Neither may prevent the match.
    states = With(states, LevelSwitch::Scripts, SwitchState::NoChange);
    return With(states, LevelSwitch::Cookies, SwitchState::Block);
}

class FirstStart : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        test::CleanSettingsTest::SetUp();
        // The collection reads the browser when it is constructed, so the state has to be in place
        // by then.
        m_settings.present = Untouched();
    }

    // Factory levels where the factory keeps them: HKLM "Levels", or HKCU "FactoryLevels".
    static void StoreFactory(bool local, const std::vector<std::pair<std::string, SwitchStates>>& levels)
    {
        for (size_t i = 0; i < levels.size(); ++i) {
            // The position in the list becomes the factory level's number, which a user level made
            // from it later keeps as its FactoryLevel.
            const int n = static_cast<int>(i);
            test::WriteLevelKey(local ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                                local ? test::FactoryLevelPath(n) : test::UserLevelPath(n),
                                StoredLevel{levels[i].first, PackSettings(levels[i].second), 0, {}});
        }
    }

    static std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        // Counts up until a level has no Name. A gap in the numbering would therefore hide the
        // levels behind it.
        for (int i = 0;; ++i) {
            const auto name = test::ReadRawString(HKEY_CURRENT_USER, test::UserLevelPath(i), "Name");
            if (!name)
                return names;
            names.push_back(*name);
        }
    }

    // An absent value gives nullopt, which lets a test tell a removed value from a stored 0.
    static std::optional<DWORD> Stored(const char* name) { return test::ReadRawDword(HKEY_CURRENT_USER, kSettingsKey, name); }

    test::TableBrowserSettings m_settings;
};

using Writes = std::vector<std::pair<LevelSwitch, SwitchState>>;

TEST_F(FirstStart, TheInstallersChoicesComeFirstAndAMatchingFactoryLevelBecomesCurrent)
{
    StoreFactory(false, {{"Low", LowLevel()}, {"Medium", MediumLevel()}, {"High", Untouched()}});
    // 5 is binary 101: bit 0 turns image animation off and bit 2 turns Flash autoplay off. The
    // popup block is written as well and comes first.
    test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", 5);
    CICLevelCollection levels(m_settings);

    const Writes expected = {{LevelSwitch::Popups, SwitchState::Block},
                             {LevelSwitch::ImageAnimation, SwitchState::Off},
                             {LevelSwitch::FlashAutoplay, SwitchState::Off}};
    EXPECT_EQ(m_settings.writes, expected);
    const std::vector<std::string> names = {"Low", "Medium", "Original and Disabled Settings", "High"};
    // High has the same switches as the original settings, so the original goes in front of it.
    // Low and Medium keep positions 0 and 1, and High moves from 2 to 3.
    EXPECT_EQ(StoredNames(), names) << "the original level goes before the first as permissive";
    EXPECT_EQ(Stored("CurrentLevel"), 1u);
    EXPECT_EQ(Stored("InstallSettings"), std::nullopt) << "read once";
    EXPECT_EQ(levels.OriginalPosition(), 2);
    EXPECT_EQ(levels.OriginalRecord()->Switches(), Untouched()) << "captured before the installer's choices";
    // High is now at position 3 but still refers to factory level 2. The original level came from
    // no factory level, which is stored as -1, read here as 0xFFFFFFFF.
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, test::UserLevelPath(3), "FactoryLevel"), 2u);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, test::UserLevelPath(2), "FactoryLevel"), 0xFFFFFFFFu);
    EXPECT_EQ(levels.CurrentRecord()->Name(), "Medium");
    // The current level leaves scripts and cookies different from the browser, yet this does not
    // count as a modification.
    EXPECT_FALSE(levels.IsModified());
}

TEST_F(FirstStart, WithoutAMatchADefaultLevelIsAddedByItsScore)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, SwitchStates>> factory;
        DWORD installSettings;
        SwitchStates present; // as the user has them
        std::vector<std::string> names;
        DWORD current;
    };
    // In every case popups end up blocked, so a factory level that allows them, such as High,
    // cannot match. The new default level is placed by its score and becomes current: between Low
    // and High it takes position 1, with the original settings behind it at 2.
    const Case cases[] = {
        {"between the factory levels",
         {{"Low", LowLevel()}, {"High", Untouched()}},
         5,
         Untouched(),
         {"Low", "Default Level", "Original and Disabled Settings", "High"},
         1},
        {"no factory levels at all",
         {},
         0,
         Untouched(),
         {"Default Level", "Original and Disabled Settings"},
         0},
        // Popups blocked before the first start leave the original level as the default
        // level would be; it still gets a level of its own.
        {"the original level is never the default level",
         {},
         0,
         With(Untouched(), LevelSwitch::Popups, SwitchState::Block),
         {"Default Level", "Original and Disabled Settings"},
         0},
        // Blocked cookies count against the original level; the default level leaves them alone.
        {"above every other level, at the original's place",
         {{"Low", LowLevel()}},
         0,
         With(Untouched(), LevelSwitch::Cookies, SwitchState::Block),
         {"Low", "Default Level", "Original and Disabled Settings"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WipeSettings();
        // A new table also drops the writes of the case before. It must be replaced before the
        // collection is built, since the collection works on m_settings itself.
        m_settings = test::TableBrowserSettings();
        m_settings.present = c.present;
        StoreFactory(false, c.factory);
        test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", c.installSettings);
        CICLevelCollection levels(m_settings);
        EXPECT_EQ(StoredNames(), c.names);
        EXPECT_EQ(Stored("CurrentLevel"), c.current);
        // The block is in effect even where InstallSettings is 0, so it does not depend on one of
        // its bits.
        EXPECT_EQ(m_settings.Get(LevelSwitch::Popups), SwitchState::Block);
        const CICLevelRecord* added = levels.CurrentRecord();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Name(), "Default Level");
        // Cookies stay as the user has them, whether allowed or blocked, because the default level
        // does not touch them.
        EXPECT_EQ(added->Switch(LevelSwitch::Cookies), SwitchState::NoChange);
        EXPECT_EQ(added->FactoryLevel(), -1);
    }
}

TEST_F(FirstStart, UserFactoryLevelsStartOnTheHighestLevelAndApplyIt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, SwitchStates>> factory;
        std::vector<std::string> names;
        DWORD current;
        const char* applied; // nullptr: nothing carried out
    };
    // With images off it scores below the original settings, which therefore go behind it in the
    // second case.
    const SwitchStates high = With(Untouched(), LevelSwitch::Images, SwitchState::Off); // scores below Untouched
    // Top and Higher have the same switches as the original, which goes before the first of them,
    // at position 1. The last factory level then sits at position 3 and is the one that starts as
    // current.
    const Case cases[] = {
        {"the original level in between",
         {{"Low", LowLevel()}, {"Top", Untouched()}, {"Higher", Untouched()}},
         {"Low", "Original and Disabled Settings", "Top", "Higher"},
         3,
         "Higher"},
        {"the original level last",
         {{"Low", LowLevel()}, {"High", high}},
         {"Low", "High", "Original and Disabled Settings"},
         1,
         "High"},
        {"the original level alone", {}, {"Original and Disabled Settings"}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WipeSettings();
        m_settings = test::TableBrowserSettings();
        m_settings.present = Untouched();
        // Marks the factory levels as the user's own, so they are stored under HKEY_CURRENT_USER.
        test::SetSettingDword(HKEY_CURRENT_USER, "FactoryIsLocal", 1);
        StoreFactory(true, c.factory);
        // Several choices are asked for, but they are only removed, not carried out: the browser
        // ends up exactly as the current level says, and with no factory level nothing is written.
        test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", 0x3F);
        CICLevelCollection levels(m_settings);
        EXPECT_EQ(StoredNames(), c.names);
        EXPECT_EQ(Stored("CurrentLevel"), c.current);
        EXPECT_EQ(Stored("InstallSettings"), std::nullopt);
        // Without factory levels there is no level to carry out, so the checks on the current
        // record do not apply.
        if (!c.applied) {
            EXPECT_TRUE(m_settings.writes.empty());
            continue;
        }
        EXPECT_EQ(levels.CurrentRecord()->Name(), c.applied);
        // Carrying out one level makes 15 writes, so a second level carried out on the way would
        // show as a higher count.
        EXPECT_EQ(m_settings.writes.size(), 15u) << "only the current level is carried out";
        // The plain comparison works because the levels applied here have no switch set to
        // NoChange.
        EXPECT_EQ(m_settings.present, levels.CurrentRecord()->Switches());
    }
}

class LaterStart : public FirstStart {
protected:
    // The user's levels "O", "A" ... with the original first; the level at slider index 4
    // came from factory level factoryOfFifth.
    static void StoreUserLevels(int count, DWORD factoryOfFifth)
    {
        // Position 0 holds the original level with factory number -1, so user level i normally
        // comes from factory level i - 1. Slider index 4 is position 5, whose number the caller
        // chooses: 4 keeps the usual one, 7 makes it a different level.
        for (int i = 0; i < count; ++i)
            test::WriteLevelKey(HKEY_CURRENT_USER, test::UserLevelPath(i),
                                StoredLevel{std::string(1, i == 0 ? 'O' : static_cast<char>('A' + i - 1)),
                                            PackSettings(Untouched()), i == 0 ? 1u : 0u,
                                            i == 5 ? factoryOfFifth : DWORD(i - 1)});
    }
};

TEST_F(LaterStart, AnUpgradeOnlyChecksTheCurrentLevelOnce)
{
    struct Case {
        const char* what;
        DWORD installSettings;
        std::optional<DWORD> hasUpgraded;
        DWORD current, factoryOfFifth;
        DWORD currentAfter;
        std::optional<DWORD> hasUpgradedAfter;
    };
    // InstallSettings 0xFFFFFFFF stands for an upgrade. Only when position 5 is current, came from
    // factory level 4 and HasUpgraded is absent does CurrentLevel go from 5 to 4. HasUpgraded is
    // set even when nothing moves, so a later upgrade leaves the user's choice alone.
    const Case cases[] = {
        {"moved back once", 0xFFFFFFFF, std::nullopt, 5, 4, 4, 1},
        {"already checked", 0xFFFFFFFF, 1, 5, 4, 5, 1},
        {"another current level", 0xFFFFFFFF, std::nullopt, 3, 4, 3, 1},
        {"the fifth level is the user's own", 0xFFFFFFFF, std::nullopt, 5, 7, 5, 1},
        {"no upgrade", 0, std::nullopt, 5, 4, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WipeSettings();
        m_settings.writes.clear();
        StoreUserLevels(7, c.factoryOfFifth);
        test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", c.installSettings);
        test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", c.current);
        // Left out when empty, because an absent value is what allows the check to run.
        if (c.hasUpgraded)
            test::SetSettingDword(HKEY_CURRENT_USER, "HasUpgraded", *c.hasUpgraded);
        CICLevelCollection levels(m_settings);
        EXPECT_EQ(Stored("CurrentLevel"), c.currentAfter);
        EXPECT_EQ(Stored("HasUpgraded"), c.hasUpgradedAfter);
        EXPECT_EQ(Stored("InstallSettings"), std::nullopt);
        // The count includes the original level, as all 7 stored levels are expected.
        EXPECT_EQ(levels.Count(), 7) << "no level is added";
        EXPECT_TRUE(m_settings.writes.empty());
    }
}

TEST_F(LaterStart, TheInstallersChoicesTurnTheCurrentLevelsSwitchesOff)
{
    struct Case {
        const char* what;
        DWORD current;
        bool showOriginal, disabled;
        bool changed;
    };
    // Only the first case may change anything. While disabled, or with the original level current,
    // the stored level and the browser stay as they were, but InstallSettings is still used up.
    const Case cases[] = {
        {"a level of the user's", 2, false, false, true},
        {"while disabled", 2, false, true, false},
        {"the original level is current", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WipeSettings();
        m_settings.writes.clear();
        // With 3 levels position 5 is never reached, so the factory number passed here has no
        // effect.
        StoreUserLevels(3, 0);
        // 0x21 has bits 0 and 5 set, for image animation and script timers, which are the two
        // switches expected to be off.
        test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", 0x21);
        test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", c.current);
        test::SetSettingDword(HKEY_CURRENT_USER, "ShowOriginalSettings", c.showOriginal);
        test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", c.disabled);
        CICLevelCollection levels(m_settings);
        const SwitchStates expected =
            With(With(Untouched(), LevelSwitch::ImageAnimation, SwitchState::Off), LevelSwitch::ScriptTimers,
                 SwitchState::Off);
        // Read from the registry rather than from the collection, to show that the change was
        // stored in the level itself.
        const DWORD stored = *test::ReadRawDword(HKEY_CURRENT_USER, test::UserLevelPath(c.current), "Settings");
        EXPECT_EQ(stored, PackSettings(c.changed ? expected : Untouched()));
        // A changed level is carried out again as a whole, with 15 writes, although only two of
        // its switches differ.
        EXPECT_EQ(m_settings.writes.size(), c.changed ? 15u : 0u);
        EXPECT_EQ(Stored("InstallSettings"), std::nullopt);
        EXPECT_FALSE(levels.IsModified());
    }
}

} // namespace
