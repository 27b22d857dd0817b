/*
 * Checks a single level: its name, its switch states, the original flag and the number of the
 * factory level it came from. Tests build a record, then save it, load it, apply it or compare it,
 * looking at raw registry values or the log of switch writes for the outcome. NoChange is central:
 * a switch in that state is neither written to the browser nor refreshed from it. Records track
 * modification, and saving or loading clears it, so several tests save first to start from a known
 * state.
 */
#include "levels/ic_level_record.h"

#include "levels/settings_packing.h"
#include "level_test_support.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

namespace {

using test::StoredLevel;
using test::With;

// FactoryLevel is stored as this when a record has no factory level, being -1 as a DWORD. As a
// Settings value it is refused.
constexpr DWORD kNone = 0xFFFFFFFF;

class LevelRecord : public test::CleanSettingsTest {};

// Mixes five different states, so switches that are swapped or lost on the way through packing
// show up in a comparison.
SwitchStates Sample()
{
    SwitchStates states = AllSwitches(SwitchState::On);
    states[static_cast<size_t>(LevelSwitch::Images)] = SwitchState::Off;
    states[static_cast<size_t>(LevelSwitch::Marquees)] = SwitchState::NoChange;
    states[static_cast<size_t>(LevelSwitch::Cookies)] = SwitchState::Block;
    states[static_cast<size_t>(LevelSwitch::Popups)] = SwitchState::Ask;
    return states;
}

// Goes through the setter, so the result counts as modified as soon as one state differs from
// NoChange.
CICLevelRecord RecordWith(const SwitchStates& states)
{
    CICLevelRecord record;
    for (const SwitchInfo& info : kSwitches)
        record.SetSwitch(info.id, states[static_cast<size_t>(info.id)]);
    return record;
}

TEST_F(LevelRecord, ANewRecordLeavesEverythingAlone)
{
    const CICLevelRecord record;
    EXPECT_EQ(record.Name(), "Irritation Level");
    EXPECT_EQ(record.Switches(), AllSwitches(SwitchState::NoChange));
    EXPECT_FALSE(record.IsOriginal());
    EXPECT_EQ(record.FactoryLevel(), -1);
    EXPECT_FALSE(record.IsModified());
}

TEST_F(LevelRecord, SavesItsKeyAndLoadsItBack)
{
    CICLevelRecord saved = RecordWith(Sample());
    saved.SetName("Work % and \"quotes\"");
    saved.SetOriginal(true);
    saved.SetFactoryLevel(3);
    saved.Save(2);
    // RecordWith and the setters above left the record modified; saving clears that.
    EXPECT_FALSE(saved.IsModified());

    const std::string path = test::UserLevelPath(2);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, path, "Settings"), PackSettings(Sample()));
    EXPECT_EQ(test::ReadRawString(HKEY_CURRENT_USER, path, "Name"), "Work % and \"quotes\"");
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, path, "Original"), 1u);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, path, "FactoryLevel"), 3u);

    CICLevelRecord loaded;
    // Makes the record modified and gives it a wrong name, so that loading has to replace the name
    // and clear the flag.
    loaded.SetName("dirty");
    // False asks for the user's own level with that number, not the factory level.
    loaded.Load(2, false);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.Name(), saved.Name());
    EXPECT_EQ(loaded.Switches(), Sample());
    EXPECT_TRUE(loaded.IsOriginal());
    EXPECT_EQ(loaded.FactoryLevel(), 3);

    CICLevelRecord plain;
    plain.Save(0);
    // The defaults are written out rather than left missing.
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, test::UserLevelPath(0), "Original"), 0u);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, test::UserLevelPath(0), "FactoryLevel"), kNone);
}

TEST_F(LevelRecord, ANegativeIndexIsTheSavedLevel)
{
    CICLevelRecord saved = RecordWith(Sample());
    // Any negative number would make a bad key name; -1 selects the separate key for the saved
    // level.
    saved.Save(-1);
    EXPECT_EQ(test::ReadRawDword(HKEY_CURRENT_USER, test::kSaveLevelPath, "Settings"), PackSettings(Sample()));
    CICLevelRecord loaded;
    loaded.Load(-1, false);
    EXPECT_EQ(loaded.Switches(), Sample());
}

TEST_F(LevelRecord, HostileOrMissingValuesReadAsTheirDefaults)
{
    // Off differs both from the NoChange of a new record and from the sample, so switches that
    // were kept can be told from switches that were reset or read.
    const SwitchStates before = AllSwitches(SwitchState::Off);
    const DWORD packed = PackSettings(Sample());
    const DWORD small = 1;
    const unsigned long long wide = packed;
    const char text[] = "Work";
    const char unterminated[] = {'A', 'b'};
    struct Case {
        const char* what;
        const char* value;
        DWORD type;
        const void* data;
        DWORD size;
        const char* name;
        bool original;
        int factoryLevel;
        bool switchesRead;
    };
    // Each case stores a single value, so the other fields show what a missing value gives:
    // "noName", not original, factory level -1 and switches kept. A number counts only if its type
    // is REG_DWORD and its size is 4 bytes. The 8-byte cases hold the valid settings in their low
    // half, so reading just the first 4 bytes would wrongly succeed. Any nonzero Original counts
    // as set, and a name without its terminating null is still read whole.
    const Case cases[] = {
        {"sound settings", "Settings", REG_DWORD, &packed, 4, "noName", false, -1, true},
        {"settings as text", "Settings", REG_SZ, text, sizeof text, "noName", false, -1, false},
        {"settings as bytes", "Settings", REG_BINARY, &packed, 4, "noName", false, -1, false},
        {"settings too short", "Settings", REG_DWORD, &packed, 2, "noName", false, -1, false},
        {"settings too long", "Settings", REG_QWORD, &wide, 8, "noName", false, -1, false},
        {"settings too long as DWORD", "Settings", REG_DWORD, &wide, 8, "noName", false, -1, false},
        {"settings all bits set", "Settings", REG_DWORD, &kNone, 4, "noName", false, -1, false},
        {"name as number", "Name", REG_DWORD, &small, 4, "noName", false, -1, false},
        {"empty name", "Name", REG_SZ, "", 1, "noName", false, -1, false},
        {"unterminated name", "Name", REG_SZ, unterminated, 2, "Ab", false, -1, false},
        {"original as text", "Original", REG_SZ, text, sizeof text, "noName", false, -1, false},
        {"original 2", "Original", REG_DWORD, &packed, 4, "noName", true, -1, false},
        {"factory level as text", "FactoryLevel", REG_SZ, text, sizeof text, "noName", false, -1, false},
        {"factory level short", "FactoryLevel", REG_DWORD, &small, 1, "noName", false, -1, false},
        {"factory level", "FactoryLevel", REG_DWORD, &small, 4, "noName", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value left from the case before would hide a default.
        test::WipeSettings();
        test::WriteRawValue(HKEY_CURRENT_USER, test::UserLevelPath(0), c.value, c.type, c.data, c.size);
        CICLevelRecord record = RecordWith(before);
        record.Load(0, false);
        EXPECT_EQ(record.Name(), c.name);
        EXPECT_EQ(record.IsOriginal(), c.original);
        EXPECT_EQ(record.FactoryLevel(), c.factoryLevel);
        EXPECT_EQ(record.Switches(), c.switchesRead ? Sample() : before);
    }

    test::WipeSettings();
    CICLevelRecord missing = RecordWith(before);
    // The flag is set beforehand to show that loading a missing key resets it along with the name,
    // while the switches survive.
    missing.SetOriginal(true);
    missing.Load(6, false);
    EXPECT_EQ(missing.Name(), "noName");
    EXPECT_FALSE(missing.IsOriginal());
    EXPECT_EQ(missing.Switches(), before) << "a missing key keeps the switches";
}

TEST_F(LevelRecord, FactoryLevelsComeFromTheMachineOrTheUserAndKeepTheirNumber)
{
    struct Case {
        const char* what;
        std::optional<DWORD> machineLocal, userLocal;
        HKEY root;
        bool userFolder; // HKCU "FactoryLevels" rather than "Levels"
    };
    // A machine value of 0 or another definite number decides alone, so 7 means yes even against
    // the user's 0. A missing value or 0xFFFFFFFF leaves the choice to the user's setting, and
    // without that the machine's levels are used.
    const Case cases[] = {
        {"by default", std::nullopt, std::nullopt, HKEY_LOCAL_MACHINE, false},
        {"the user keeps them", std::nullopt, 1, HKEY_CURRENT_USER, true},
        {"the machine defers to the user", 0xFFFFFFFF, 1, HKEY_CURRENT_USER, true},
        {"the machine says no", 0, 1, HKEY_LOCAL_MACHINE, false},
        {"the machine says yes", 7, 0, HKEY_CURRENT_USER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WipeSettings();
        if (c.machineLocal)
            test::SetSettingDword(HKEY_LOCAL_MACHINE, "FactoryIsLocal", *c.machineLocal);
        if (c.userLocal)
            test::SetSettingDword(HKEY_CURRENT_USER, "FactoryIsLocal", *c.userLocal);
        // The machine's factory levels have the same path as the user's own levels and differ only
        // in the root key.
        const std::string path = c.userFolder ? test::FactoryLevelPath(4) : test::UserLevelPath(4);
        // The level is written only to the place where it is expected. A lookup anywhere else
        // would find no key and give "noName". The stored factory level 9 is there to be ignored.
        test::WriteLevelKey(c.root, path, StoredLevel{"Factory four", PackSettings(Sample()), 0, 9});
        CICLevelRecord record;
        record.Load(4, true);
        EXPECT_EQ(record.Name(), "Factory four");
        EXPECT_EQ(record.Switches(), Sample());
        EXPECT_EQ(record.FactoryLevel(), 4) << "the key's number, not the stored value";
    }
}

TEST_F(LevelRecord, SettersMarkModifiedOnlyOnAChange)
{
    CICLevelRecord record;
    // The next three calls set what a new record already holds.
    record.SetName("Irritation Level");
    record.SetSwitch(LevelSwitch::Scripts, SwitchState::NoChange);
    record.SetAll(SetAllTo::NoChange);
    EXPECT_FALSE(record.IsModified());
    record.SetName("irritation level");
    EXPECT_TRUE(record.IsModified()) << "names compare by case";

    struct Case {
        SetAllTo choice;
        SwitchState twoWay, threeWay;
    };
    // The three-way switches have no plain Off or On, so setting everything to Off gives Block and
    // to On gives Allow.
    const Case cases[] = {
        {SetAllTo::Off, SwitchState::Off, SwitchState::Block},
        {SetAllTo::On, SwitchState::On, SwitchState::Allow},
        {SetAllTo::NoChange, SwitchState::NoChange, SwitchState::NoChange},
    };
    for (const Case& c : cases) {
        // The sample has both NoChange and definite states, so each of the three choices changes
        // at least one switch.
        CICLevelRecord level = RecordWith(Sample());
        level.Save(0); // clears modified
        level.SetAll(c.choice);
        EXPECT_TRUE(level.IsModified());
        for (const SwitchInfo& info : kSwitches)
            EXPECT_EQ(level.Switch(info.id), info.threeWay ? c.threeWay : c.twoWay) << static_cast<int>(info.id);
        // Clears the flag again, so that the repeated call is judged alone.
        level.Save(0);
        level.SetAll(c.choice);
        EXPECT_FALSE(level.IsModified()) << "a second time changes nothing";
    }
}

TEST_F(LevelRecord, CapturesThePresentSettings)
{
    test::TableBrowserSettings settings;
    settings.present = Sample();
    // The sample leaves Marquees at NoChange, so it gets a definite state to stand for a present
    // setting.
    settings.present[static_cast<size_t>(LevelSwitch::Marquees)] = SwitchState::Off;
    CICLevelRecord original;
    original.CaptureCurrent(settings, true);
    EXPECT_EQ(original.Name(), "Original and Disabled Settings");
    EXPECT_TRUE(original.IsOriginal());
    EXPECT_EQ(original.Switches(), settings.present);

    settings.browser6 = false;
    // Set changes the table without logging, so the empty log at the end shows that capturing only
    // reads. The stored Off is overruled because the browser is an older one.
    settings.Set(LevelSwitch::MetaRefresh, SwitchState::Off);
    CICLevelRecord plain;
    plain.CaptureCurrent(settings, false);
    EXPECT_EQ(plain.Name(), "Irritation Level");
    EXPECT_FALSE(plain.IsOriginal());
    EXPECT_EQ(plain.Switch(LevelSwitch::MetaRefresh), SwitchState::On) << "older browsers always refresh";
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(LevelRecord, RefreshFollowsOutsideChangesOfTheSwitchesItDoesNotLeaveAlone)
{
    test::TableBrowserSettings settings;
    // Only Scripts and Cookies get a definite state. The table starts with Scripts On, and Cookies
    // is set to Ask on both sides, so at first nothing differs.
    CICLevelRecord level = RecordWith(With(AllSwitches(SwitchState::NoChange), LevelSwitch::Scripts, SwitchState::On));
    level.SetSwitch(LevelSwitch::Cookies, SwitchState::Ask);
    settings.Set(LevelSwitch::Cookies, SwitchState::Ask);
    // Building the record marked it modified; without this the check after the refresh could not
    // tell whether the refresh changed anything.
    level.Save(0);
    EXPECT_FALSE(level.RefreshFromCurrent(settings)) << "nothing differs";
    EXPECT_FALSE(level.IsModified());

    settings.present = AllSwitches(SwitchState::Off);
    EXPECT_TRUE(level.RefreshFromCurrent(settings));
    EXPECT_EQ(level.Switch(LevelSwitch::Scripts), SwitchState::Off);
    // Cookies is three-way, and a present Off comes back as Allow.
    EXPECT_EQ(level.Switch(LevelSwitch::Cookies), SwitchState::Allow);
    EXPECT_EQ(level.Switch(LevelSwitch::Images), SwitchState::NoChange) << "left alone";

    settings.browser6 = false;
    // The table still says Off, as this level does, so the On can only come from the rule for
    // older browsers. The record takes it over but does not report a change.
    CICLevelRecord refresh = RecordWith(With(AllSwitches(SwitchState::NoChange), LevelSwitch::MetaRefresh,
                                             SwitchState::Off));
    EXPECT_FALSE(refresh.RefreshFromCurrent(settings)) << "meta refresh turning On on an old browser is no change";
    EXPECT_EQ(refresh.Switch(LevelSwitch::MetaRefresh), SwitchState::On);
}

TEST_F(LevelRecord, ApplyWritesEverySwitchItDoesNotLeaveAloneInOrder)
{
    SwitchStates states = AllSwitches(SwitchState::Off);
    states[static_cast<size_t>(LevelSwitch::Images)] = SwitchState::NoChange;
    states[static_cast<size_t>(LevelSwitch::BackgroundSounds)] = SwitchState::On;
    states[static_cast<size_t>(LevelSwitch::Cookies)] = SwitchState::Ask;
    states[static_cast<size_t>(LevelSwitch::Popups)] = SwitchState::Block;
    states[static_cast<size_t>(LevelSwitch::AutoResize)] = SwitchState::NoChange;
    // A two-way switch holding 3 (only another program stores it) is written as On.
    states[static_cast<size_t>(LevelSwitch::Scripts)] = SwitchState::Block;
    test::TableBrowserSettings settings;
    EXPECT_TRUE(RecordWith(states).Apply(settings));
    // The order is part of the check, since the log is compared entry by entry. Of the fifteen
    // switches, Images and AutoResize are left alone, which leaves thirteen writes. Cookies and
    // Popups are three-way and keep Ask and Block as they are.
    const std::vector<std::pair<LevelSwitch, SwitchState>> expected = {
        {LevelSwitch::Scripts, SwitchState::On},          {LevelSwitch::ImageAnimation, SwitchState::Off},
        {LevelSwitch::BackgroundSounds, SwitchState::On}, {LevelSwitch::FlashAutoplay, SwitchState::Off},
        {LevelSwitch::JavaApplets, SwitchState::Off},     {LevelSwitch::ActiveXControls, SwitchState::Off},
        {LevelSwitch::Marquees, SwitchState::Off},        {LevelSwitch::ScriptTimers, SwitchState::Off},
        {LevelSwitch::MouseTricks, SwitchState::Off},     {LevelSwitch::UselessWarnings, SwitchState::Off},
        {LevelSwitch::Cookies, SwitchState::Ask},         {LevelSwitch::Popups, SwitchState::Block},
        {LevelSwitch::MetaRefresh, SwitchState::Off},
    };
    EXPECT_EQ(settings.writes, expected);

    settings.writes.clear();
    EXPECT_TRUE(CICLevelRecord().Apply(settings));
    EXPECT_TRUE(settings.writes.empty()) << "a level of NoChange only changes nothing";
}

TEST_F(LevelRecord, EqualityNeedsTheNameTheOriginalFlagAndMatchingSwitches)
{
    const CICLevelRecord a = RecordWith(Sample());
    CICLevelRecord b = a;
    EXPECT_TRUE(a.Equals(b, MatchMode::Exact, true));
    EXPECT_TRUE(a.Equals(a, MatchMode::Exact, true));
    b.SetName("Other");
    EXPECT_FALSE(a.Equals(b, MatchMode::Exact, true));
    // Assigning the whole record again undoes the last difference, so each check below is about
    // one difference only.
    b = a;
    b.SetOriginal(true);
    EXPECT_FALSE(a.Equals(b, MatchMode::Exact, true));
    b = a;
    b.SetSwitch(LevelSwitch::Scripts, SwitchState::NoChange);
    EXPECT_FALSE(a.Equals(b, MatchMode::Exact, true));
    // This mode forgives a NoChange only in the argument. The record "b" leaves Scripts alone, so
    // it matches as the argument but not when it is the one asked; EitherNoChange forgives both
    // sides.
    EXPECT_TRUE(a.Equals(b, MatchMode::OtherNoChange, true));
    EXPECT_FALSE(b.Equals(a, MatchMode::OtherNoChange, true));
    EXPECT_TRUE(b.Equals(a, MatchMode::EitherNoChange, true));
}

TEST_F(LevelRecord, FactoryDefaultsCanBeToldApartAndRestored)
{
    // No FactoryIsLocal is set, so the machine's level 1 is the factory level that the record is
    // compared with.
    test::WriteLevelKey(HKEY_LOCAL_MACHINE, test::UserLevelPath(1), StoredLevel{"Medium", PackSettings(Sample()), 0, {}});

    CICLevelRecord own = RecordWith(Sample());
    own.SetName("Medium");
    // With factory level -1 there is nothing to differ from and nothing to restore, whatever the
    // record holds.
    EXPECT_FALSE(own.DiffersFromFactory(MatchMode::Exact, true)) << "from no factory level";
    EXPECT_FALSE(own.CanRestoreFactoryDefaults(true, true));
    EXPECT_FALSE(own.RestoreFactoryDefaults());

    // Name, switches and original flag now match factory level 1, so only a name being edited
    // still allows a restore.
    own.SetFactoryLevel(1);
    EXPECT_FALSE(own.DiffersFromFactory(MatchMode::Exact, true));
    EXPECT_FALSE(own.CanRestoreFactoryDefaults(false, true));
    EXPECT_TRUE(own.CanRestoreFactoryDefaults(true, true)) << "the name is being edited";

    own.SetName("My medium");
    own.SetSwitch(LevelSwitch::Images, SwitchState::On);
    // Clears the flag, so the modified state at the end must come from the restore itself. The
    // record is stored under key 3 but still belongs to factory level 1.
    own.Save(3);
    EXPECT_TRUE(own.DiffersFromFactory(MatchMode::Exact, true));
    EXPECT_TRUE(own.CanRestoreFactoryDefaults(false, true));
    EXPECT_TRUE(own.RestoreFactoryDefaults());
    EXPECT_EQ(own.Name(), "Medium");
    EXPECT_EQ(own.Switches(), Sample());
    EXPECT_EQ(own.FactoryLevel(), 1);
    EXPECT_TRUE(own.IsModified());

    // No key has this number, so the comparison is made against a level that cannot be loaded.
    own.SetFactoryLevel(8);
    EXPECT_TRUE(own.DiffersFromFactory(MatchMode::Exact, true)) << "a factory level that is gone";
}

} // namespace
