// Changing what is in force: the slider, a toggled switch, disabling and enabling, and
// settings changed elsewhere. The settings are a table; the window where the user acted is
// a site that writes down what it is asked, in order.
#include "levels/ic_level_control.h"

#include "levels/settings_packing.h"
#include "level_test_support.h"
#include "support/message_box_answerer.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using L = LevelSwitch;
using S = SwitchState;

// Each callback adds one line to `events` in call order, so one comparison with an expected list
// checks what was asked, in what order, and that nothing else was. The toolbar code is part of the
// text: a call with 36 reads "notify 36".
class RecordingSite : public LevelChangeSite {
public:
    void BroadcastSettingChange() override { events.push_back("broadcast"); }
    void NotifyToolbars(LPARAM code) override { events.push_back("notify " + std::to_string(code)); }
    void NotifyDisabledChanged() override { events.push_back("disabled changed"); }
    // Runs `whileAsking` before it answers, which lets a test call back into the control while the
    // first call is still waiting for the question. The question is written down first, so "ask"
    // comes before whatever the nested call reports.
    bool ConfirmActivate(const std::string& name) override
    {
        events.push_back("ask " + name);
        // Calling an empty std::function would throw, and most tests leave it unset.
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void ShowNotAuthorized() override { events.push_back("not authorized"); }
    void RefreshOwnPage() override { events.push_back("own page"); }

    std::vector<std::string> events;
    bool answer = true;
    std::function<void()> whileAsking;
};

using Events = std::vector<std::string>;

// The tests write registry keys and fill `m_settings` first, then reach the code through
// Control(), which builds the collection and the control on first use. A test that wipes the store
// and wants fresh objects has to reset both pointers itself.
class LevelControl : public test::CleanSettingsTest {
protected:
    // A user level key at the position.
    static void StoreLevel(int position, const std::string& name, const SwitchStates& states, bool original = false)
    {
        // The empty last field writes no factory level value at all, which is not the same as
        // writing zero.
        test::WriteLevelKey(HKEY_CURRENT_USER, test::UserLevelPath(position),
                            test::StoredLevel{name, PackSettings(states), original ? 1u : 0u, {}});
    }
    static SwitchStates StoredSwitches(const std::string& path)
    {
        // The optional is dereferenced unchecked, so the key and its "Settings" value must exist.
        // Where a value may be absent, the tests call ReadRawDword themselves.
        return UnpackSettings(*test::ReadRawDword(HKEY_CURRENT_USER, path, "Settings"));
    }
    static DWORD Setting(const char* name) { return *test::ReadRawDword(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", name); }

    // Levels O (original: everything on, as found), A (scripts off), B (scripts and
    // popups off, the rest left alone), current A; the settings in force are A's.
    void StoreThreeLevels()
    {
        // The original level takes position 0 but is left out of the slider, so slider index and
        // position differ by one: index 0 is A at position 1, index 1 is B at position 2.
        StoreLevel(0, "O", AllSwitches(S::On), true);
        StoreLevel(1, "A", m_a);
        StoreLevel(2, "B", m_b);
        // CurrentLevel holds a position, not a slider index: 1 means A.
        test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", 1);
        // Assigned directly, not through WriteSwitch, so `writes` stays empty and later holds only
        // what the code under test wrote.
        m_settings.present = m_a;
    }

    // Built on first use, so that the level keys a test stores beforehand are there when the
    // collection is made.
    CICLevelCollection& Levels()
    {
        if (!m_levels)
            m_levels = std::make_unique<CICLevelCollection>(m_settings);
        return *m_levels;
    }
    CICLevelControl& Control()
    {
        if (!m_control)
            m_control = std::make_unique<CICLevelControl>(Levels(), m_settings);
        return *m_control;
    }

    const SwitchStates m_a = test::With(AllSwitches(S::On), L::Scripts, S::Off);
    const SwitchStates m_b = test::With(test::With(AllSwitches(S::NoChange), L::Scripts, S::Off), L::Popups, S::Block);
    // Declared before the collection and the control, which are handed references to it. Members
    // are destroyed in reverse order, so the settings outlive both.
    test::TableBrowserSettings m_settings;
    RecordingSite m_site;
    std::unique_ptr<CICLevelCollection> m_levels;
    std::unique_ptr<CICLevelControl> m_control;
};

TEST_F(LevelControl, ChoosingAnotherLevelCarriesItOutMakesItCurrentAndTellsEveryone)
{
    struct Case {
        const char* name;
        SwitchStates chosen;
        LPARAM code; // 18 when the pages must load again, 36 when not
    };
    // Each chosen level differs from A in a single switch, so the code sent can be put down to
    // that switch alone.
    const Case cases[] = {
        {"only popups change", test::With(m_a, L::Popups, S::Block), 36},
        {"only resizing changes", test::With(m_a, L::AutoResize, S::Off), 36},
        {"cookies change", test::With(m_a, L::Cookies, S::Block), 18},
        {"Flash changes", test::With(m_a, L::FlashAutoplay, S::Off), 18},
        {"a switch left alone differs too", test::With(m_a, L::Images, S::NoChange), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty store with new objects; otherwise level C and the
        // current level of the case before would carry over.
        test::WipeSettings();
        m_levels.reset();
        m_control.reset();
        m_site.events.clear();
        StoreThreeLevels();
        StoreLevel(3, "C", c.chosen);
        ASSERT_TRUE(Control().ChooseLevel(2, m_site)); // slider index 2 is position 3
        EXPECT_EQ(Setting("CurrentLevel"), 3u);
        // The whole list is compared, so a question to the user would fail here too: choosing a
        // different level asks nothing.
        EXPECT_EQ(m_site.events, (Events{"broadcast", "notify " + std::to_string(c.code)}));
        for (const SwitchInfo& info : kSwitches) {
            // A switch the level leaves alone has no value of its own to compare. In the last case
            // Images is skipped here, although it still counted as a difference for the code 18.
            if (c.chosen[static_cast<size_t>(info.id)] != S::NoChange) {
                EXPECT_EQ(m_settings.Get(info.id), c.chosen[static_cast<size_t>(info.id)]);
            }
        }
    }
}

TEST_F(LevelControl, ALevelLeavingEverythingAloneChangesNothingButBecomesCurrent)
{
    StoreThreeLevels();
    StoreLevel(3, "N", AllSwitches(S::NoChange));
    ASSERT_TRUE(Control().ChooseLevel(2, m_site));
    // Set() and assignments to `present` bypass this list, so an empty list means that no switch
    // was written, not even with the value it already had.
    EXPECT_TRUE(m_settings.writes.empty());
    EXPECT_EQ(m_settings.present, m_a);
    EXPECT_EQ(Setting("CurrentLevel"), 3u);
}

TEST_F(LevelControl, TheCurrentLevelAgainAsksOnlyWhenTheSettingsLeftIt)
{
    StoreThreeLevels();
    // The settings still match A: nothing is asked, nothing written.
    EXPECT_FALSE(Control().ChooseLevel(0, m_site));
    EXPECT_TRUE(m_site.events.empty());

    // B is current and leaves all but scripts and popups alone: other changes still match.
    test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", 2);
    // Scripts off and popups blocked are all that B asks for. Images off differs from A but not
    // from B, which leaves images alone.
    m_settings.present = test::With(test::With(m_a, L::Popups, S::Block), L::Images, S::Off);
    EXPECT_FALSE(Control().ChooseLevel(1, m_site));
    EXPECT_TRUE(m_site.events.empty());

    // Popups were allowed elsewhere: the user is asked; Cancel changes nothing.
    m_settings.Set(L::Popups, S::Allow);
    m_site.answer = false;
    EXPECT_FALSE(Control().ChooseLevel(1, m_site));
    EXPECT_EQ(m_site.events, (Events{"ask B"}));
    // The change of popups above went through Set(), which records nothing, so a write found here
    // would come from the refused activation.
    EXPECT_TRUE(m_settings.writes.empty());

    // OK carries B out again. The pages load again: the switches B leaves alone differ
    // from it, and a difference is a difference.
    m_site.events.clear();
    m_site.answer = true;
    EXPECT_TRUE(Control().ChooseLevel(1, m_site));
    EXPECT_EQ(m_site.events, (Events{"ask B", "broadcast", "notify 18"}));
    EXPECT_EQ(m_settings.Get(L::Popups), S::Block);
    // Carrying B out writes only the switches it has a state for, so the images setting made
    // elsewhere survives.
    EXPECT_EQ(m_settings.Get(L::Images), S::Off);
}

TEST_F(LevelControl, WhileTheQuestionIsOpenOrTheAddonIsDisabledTheSliderIsIgnored)
{
    StoreThreeLevels();
    // A has scripts off, so this makes the settings leave the current level; without it choosing A
    // again would ask nothing.
    m_settings.Set(L::Scripts, S::On);
    // Starts as true so that the false checked below shows both that the nested call ran and that
    // it was refused.
    bool inner = true;
    // The nested call picks B, a different level, which would otherwise be carried out without a
    // question.
    m_site.whileAsking = [&] { inner = Control().ChooseLevel(1, m_site); };
    m_site.answer = false;
    EXPECT_FALSE(Control().ChooseLevel(0, m_site));
    EXPECT_FALSE(inner);
    EXPECT_EQ(m_site.events, (Events{"ask A"}));
    EXPECT_EQ(Setting("CurrentLevel"), 1u);

    m_site.events.clear();
    m_site.whileAsking = nullptr;
    test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", 1);
    // B is again a real change from A, so only the Disabled value can be the reason for the
    // refusal.
    EXPECT_FALSE(Control().ChooseLevel(1, m_site));
    EXPECT_TRUE(m_site.events.empty());
    EXPECT_TRUE(m_settings.writes.empty());
    EXPECT_EQ(Setting("CurrentLevel"), 1u);
}

TEST_F(LevelControl, ABlockedSwitchIsRefusedWithoutAWrite)
{
    StoreThreeLevels();
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        test::SetSettingDword(root, "ChangeBlock", 0x40 | 0x20000); // cookies and popups
        Control().ToggleSwitch(L::Cookies, m_site);
        Control().ToggleSwitch(L::Popups, m_site);
        EXPECT_EQ(m_site.events, (Events{"not authorized", "not authorized"}));
        EXPECT_TRUE(m_settings.writes.empty());
        // Takes away the block under the first root, so that the second pass depends on the one in
        // HKEY_LOCAL_MACHINE alone.
        test::WipeSettings();
        StoreThreeLevels();
        m_site.events.clear();
    }
}

// The next state follows from the setting in force, not from the level. Marquees are on in level A
// but off in the table, and the toggle gives on; starting from the level it would give off.
TEST_F(LevelControl, AToggleGoesToTheNextStateIntoTheCurrentLevelAndIsAnnounced)
{
    struct Case {
        L id;
        S present, next;
        Events announced;
    };
    const Case cases[] = {
        {L::Scripts, S::Off, S::On, {"broadcast", "notify 11"}},
        {L::Images, S::On, S::Off, {"broadcast", "own page"}},
        {L::FlashAutoplay, S::On, S::Off, {"notify 14"}},
        {L::Marquees, S::Off, S::On, {"notify 15"}},
        {L::UselessWarnings, S::On, S::Off, {"notify 21"}},
        {L::Cookies, S::Allow, S::Block, {"broadcast", "notify 11"}},
        {L::Popups, S::Allow, S::Block, {"notify 35"}},
        {L::Popups, S::Ask, S::Allow, {"notify 35"}},
    };
    // Stored once for all cases, so the toggles add up in level A; each case looks only at its own
    // switch.
    StoreThreeLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        m_settings.Set(c.id, c.present);
        m_settings.writes.clear();
        m_site.events.clear();
        Control().ToggleSwitch(c.id, m_site);
        // Exactly one write: storing the new state in the current level must not apply the whole
        // level again.
        ASSERT_EQ(m_settings.writes.size(), 1u);
        EXPECT_EQ(m_settings.writes[0], std::make_pair(c.id, c.next));
        EXPECT_EQ(m_site.events, c.announced);
        EXPECT_EQ(StoredSwitches(test::UserLevelPath(1))[static_cast<size_t>(c.id)], c.next)
            << "the current level follows and is stored";
    }
}

// What the browser makes of a write is what the level keeps: version 6 has no cookie
// question and reads "ask" back as "on".
class AskLessCookies : public test::TableBrowserSettings {
public:
    void WriteSwitch(LevelSwitch id, SwitchState state) override
    {
        // The state is replaced before the base class stores it, so a later read of cookies
        // answers Allow although Ask was requested.
        TableBrowserSettings::WriteSwitch(id, id == L::Cookies && state == S::Ask ? S::Allow : state);
    }
};

TEST_F(LevelControl, TheCurrentLevelKeepsWhatReadsBackAfterAToggle)
{
    StoreThreeLevels();
    AskLessCookies settings;
    settings.present = m_a;
    settings.browser6 = false; // off -> ask before version 6
    settings.Set(L::Cookies, S::Block);
    CICLevelCollection levels(settings);
    CICLevelControl control(levels, settings);
    // Traced through: cookies are at Block, the next state is Ask, the table keeps Allow, and
    // Allow is what the level must hold. A level that kept the requested state would have Ask.
    control.ToggleSwitch(L::Cookies, m_site);
    EXPECT_EQ(StoredSwitches(test::UserLevelPath(1))[static_cast<size_t>(L::Cookies)], S::Allow);
    // The record in memory has to agree with the stored key.
    EXPECT_EQ(levels.CurrentRecord()->Switch(L::Cookies), S::Allow);
}

TEST_F(LevelControl, DisablingGivesBackTheOriginalSettingsAndEnablingRestoresExactlyWhatWasInForce)
{
    StoreThreeLevels();
    // A toggle made the settings differ from level A before disabling.
    const SwitchStates before = test::With(m_a, L::Marquees, S::Off);
    m_settings.present = before;

    Control().SetDisabled(true, m_site);
    EXPECT_EQ(Setting("Disabled"), 1u);
    EXPECT_EQ(m_settings.present, AllSwitches(S::On)) << "the original level is in force";
    // The saved copy has marquees off, while level A has them on, so it was taken from the
    // settings in force and not from the current level.
    EXPECT_EQ(StoredSwitches(test::kSaveLevelPath), before);
    EXPECT_EQ(Setting("CurrentLevel"), 1u) << "the current level stays";
    EXPECT_EQ(m_site.events, (Events{"broadcast", "notify 18", "disabled changed"}));

    m_site.events.clear();
    Control().SetDisabled(false, m_site);
    EXPECT_EQ(Setting("Disabled"), 0u);
    // Marquees are off again, which applying level A would not have given.
    EXPECT_EQ(m_settings.present, before);
    EXPECT_FALSE(test::ReadRawDword(HKEY_CURRENT_USER, test::kSaveLevelPath, "Settings"));
    // A key left behind without values would pass the check above, so the names of the subkeys are
    // looked at as well.
    for (const std::string& key : test::SubkeyNames(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden"))
        EXPECT_NE(key, "SaveLevel");
    EXPECT_EQ(m_site.events, (Events{"broadcast", "notify 18", "disabled changed"}));
}

TEST_F(LevelControl, EnablingWithoutASavedLevelAppliesTheCurrentLevel)
{
    StoreThreeLevels();
    test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", 1);
    // The state disabling leaves behind, but with no SaveLevel key to go back to. Level A is then
    // the source, and scripts go from on to off.
    m_settings.present = AllSwitches(S::On);
    Control().SetDisabled(false, m_site);
    EXPECT_EQ(m_settings.present, m_a);
    // A saved level that leaves everything alone still differs from the original level.
    EXPECT_EQ(m_site.events, (Events{"broadcast", "notify 18", "disabled changed"}));
}

TEST_F(LevelControl, WithTheOriginalLevelCurrentDisablingOnlyTellsOfIt)
{
    StoreThreeLevels();
    test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", 0);
    m_settings.present = AllSwitches(S::On);
    // Both directions give the same single event: the original level is already in force, so there
    // is nothing to save, write or restore.
    for (const bool disable : {true, false}) {
        m_site.events.clear();
        Control().SetDisabled(disable, m_site);
        EXPECT_EQ(Setting("Disabled"), disable ? 1u : 0u);
        EXPECT_TRUE(m_settings.writes.empty());
        EXPECT_EQ(m_site.events, (Events{"disabled changed"}));
        EXPECT_FALSE(test::ReadRawDword(HKEY_CURRENT_USER, test::kSaveLevelPath, "Settings"));
    }
}

TEST_F(LevelControl, OutsideChangesFlowIntoTheCurrentLevelUnlessItLeavesThemAloneOrTheAddonIsDisabled)
{
    StoreThreeLevels();
    test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", 2); // B
    // Scripts and popups are as B wants them; images are off, but B has no state for images, so
    // there is nothing to take over.
    m_settings.present = test::With(test::With(m_a, L::Popups, S::Block), L::Images, S::Off);
    EXPECT_FALSE(Control().FollowOutsideChange()) << "B left images alone";

    // This does differ from B, which has scripts off. The same difference is ignored while
    // Disabled is 1 and taken over once it is 0.
    m_settings.Set(L::Scripts, S::On);
    test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", 1);
    EXPECT_FALSE(Control().FollowOutsideChange()) << "while disabled the original level is in force";
    EXPECT_EQ(StoredSwitches(test::UserLevelPath(2)), m_b);

    test::SetSettingDword(HKEY_CURRENT_USER, "Disabled", 0);
    EXPECT_TRUE(Control().FollowOutsideChange());
    // Only scripts change in the stored level. Images are off in the settings, yet B goes on
    // leaving them alone.
    EXPECT_EQ(StoredSwitches(test::UserLevelPath(2)), test::With(m_b, L::Scripts, S::On));
    EXPECT_TRUE(m_settings.writes.empty());
}

TEST_F(LevelControl, ApplyingEditedLevelsRebuildsEveryToolbar)
{
    StoreThreeLevels();
    // The argument is a slider index: 1 is B, stored as position 2.
    EXPECT_TRUE(Control().ApplyEditedLevels(1, m_site));
    EXPECT_EQ(Setting("CurrentLevel"), 2u);
    EXPECT_EQ(m_site.events, (Events{"broadcast", "notify 19"}));
    m_site.events.clear();
    // With two levels on the slider, index 7 names none: the call fails and tells nobody.
    EXPECT_FALSE(Control().ApplyEditedLevels(7, m_site));
    EXPECT_TRUE(m_site.events.empty());
}

// The real questions: the level's name in the product's words, OK and Cancel.
TEST(UserLevelSite, AsksToActivateTheLevelByNameAndTakesTheAnswer)
{
    CICUserLevelSite site(nullptr);
    for (const int answer : {IDOK, IDCANCEL}) {
        // Must exist before the question is asked, since the message box holds the call until
        // somebody answers it.
        test::MessageBoxAnswerer answerer(answer);
        // The "%s" in the name has to come out unchanged in the text, which shows that a level's
        // name is not read as a format string.
        EXPECT_EQ(site.ConfirmActivate("Work 100%s"), answer == IDOK);
        const std::vector<test::SeenMessageBox> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "AdWarden");
        EXPECT_EQ(seen[0].text, "Do you wish to activate Work 100%s?");
        EXPECT_TRUE(seen[0].hasCancel);
        EXPECT_FALSE(seen[0].hasYes);
    }
}

} // namespace
