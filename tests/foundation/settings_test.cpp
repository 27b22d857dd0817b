/*
 * Checks the registry layer from outside: values are planted or inspected with the raw helpers and
 * read or written through the functions under test, so an error shared by a reader and its writer
 * shows up. The first group covers the add-on's own settings, with their defaults, type checks and
 * the precedence between the user's and the machine's root. The second covers the general
 * functions that take any root and key. Both fixtures derive from CleanSettingsTest, because many
 * cases depend on values or keys being absent at the start.
 */
#include "foundation/settings.h"

#include "foundation/names.h"
#include "support/raw_registry.h"
#include "support/recording_window.h"
#include "support/settings_writers.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using test::CleanSettingsTest;
using test::RawQuery;
using test::RawSet;
using test::RawSetDword;
using test::RawSetString;

class Settings : public CleanSettingsTest {};

// A settings read may create the key under HKEY_CURRENT_USER but never a value in it. A null
// default is allowed for strings and reads as an empty one.
TEST_F(Settings, AbsentValuesReadAsTheirDefaultsAndReadingCreatesOnlyTheKey)
{
    EXPECT_EQ(ReadSettingDword("NoSuchValue", 77), 77u);
    EXPECT_TRUE(ReadSettingBool("NoSuchValue", true));
    EXPECT_FALSE(ReadSettingBool("NoSuchValue", false));
    EXPECT_EQ(ReadSettingString("NoSuchValue", "fallback"), "fallback");
    EXPECT_EQ(ReadSettingString("NoSuchValue", nullptr), "");
    EXPECT_EQ(ReadSetting(setting::Warnings), 0xFFFFFFF8u);
    EXPECT_EQ(ReadSetting(setting::VSProgram), "notepad.exe");

    EXPECT_TRUE(test::RawKeyExists(HKEY_CURRENT_USER, names::kSettingsKey));
    EXPECT_FALSE(RawQuery(HKEY_CURRENT_USER, "NoSuchValue")) << "a read must never create a value";
}

TEST_F(Settings, BoolIsAnyNonzeroDwordAndIsWrittenAsExactlyZeroOrOne)
{
    const struct {
        DWORD stored;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {2, true}, {0x80000000, true}, {0xFFFFFFFF, true}};
    for (const auto& c : cases) {
        RawSetDword(HKEY_CURRENT_USER, "Flag", c.stored);
        // The default is the opposite of the expected result, so a read that ignored the stored
        // value would fail.
        EXPECT_EQ(ReadSettingBool("Flag", !c.expected), c.expected) << c.stored;
    }

    // The first write replaces the 0xFFFFFFFF left by the last row, so the check for exactly 1
    // also shows that the old bits are gone.
    for (const bool value : {true, false}) {
        ASSERT_TRUE(WriteSettingBool("Flag", value));
        const auto raw = RawQuery(HKEY_CURRENT_USER, "Flag");
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->type, static_cast<DWORD>(REG_DWORD));
        ASSERT_EQ(raw->bytes.size(), 4u);
        DWORD stored = 0;
        std::memcpy(&stored, raw->bytes.data(), 4);
        EXPECT_EQ(stored, value ? 1u : 0u);
    }
}

// Each value defeats a weaker check. The first four bytes of "Long" would read as 1 if the size
// were ignored, and "abc" with its NUL is four bytes long like a DWORD, so the type has to be
// looked at as well.
TEST_F(Settings, DwordOfWrongSizeOrTypeReadsAsDefault)
{
    const BYTE twoBytes[2] = {1, 2};
    const BYTE eightBytes[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    RawSet(HKEY_CURRENT_USER, "Short", REG_BINARY, twoBytes, sizeof twoBytes);
    RawSet(HKEY_CURRENT_USER, "Long", REG_QWORD, eightBytes, sizeof eightBytes);
    RawSetString(HKEY_CURRENT_USER, "Text", "abc");
    for (const char* name : {"Short", "Long", "Text"})
        EXPECT_EQ(ReadSettingDword(name, 42), 42u) << name;

    ASSERT_TRUE(WriteSettingDword("Number", 0xDEADBEEF));
    EXPECT_EQ(ReadSettingDword("Number", 0), 0xDEADBEEFu);
}

// An empty string counts as absent, so a setting cannot be blanked by storing "": the default
// comes back. The number is refused for its type.
TEST_F(Settings, StringsFallBackToTheDefaultWhenAbsentEmptyOrNotText)
{
    const DWORD number = 5;
    RawSet(HKEY_CURRENT_USER, "Number", REG_DWORD, &number, sizeof number);
    RawSetString(HKEY_CURRENT_USER, "Empty", "");
    // Written by another program without the terminating NUL.
    RawSet(HKEY_CURRENT_USER, "Unterminated", REG_SZ, "abc", 3);
    const struct {
        const char* name;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Absent", "dflt", "dflt"},      {"Absent", nullptr, ""},     {"Empty", "dflt", "dflt"},
        {"Empty", nullptr, ""},          {"Number", "dflt", "dflt"},  {"Unterminated", nullptr, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSettingString(c.name, c.defaultValue), c.expected) << c.name;

    ASSERT_TRUE(WriteSettingString("Text", "C:\\sounds\\pop.wav"));
    EXPECT_EQ(ReadSettingString("Text", "dflt"), "C:\\sounds\\pop.wav");
    const auto raw = RawQuery(HKEY_CURRENT_USER, "Text");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ));
    // 17 characters and the NUL give 18 bytes.
    EXPECT_EQ(raw->bytes.size(), std::strlen("C:\\sounds\\pop.wav") + 1) << "the stored length counts the NUL";
}

// A descriptor carries the value's name and default, so after a delete the read gives "xz" again.
TEST_F(Settings, DescriptorsReadWriteAndDeleteTheirValue)
{
    EXPECT_EQ(ReadSetting(setting::SupressedSoundFile), "xz");
    ASSERT_TRUE(WriteSetting(setting::SupressedSoundFile, std::string("a.wav")));
    EXPECT_EQ(ReadSetting(setting::SupressedSoundFile), "a.wav");
    DeleteSetting(setting::SupressedSoundFile);
    EXPECT_FALSE(RawQuery(HKEY_CURRENT_USER, setting::SupressedSoundFile.name));
    EXPECT_EQ(ReadSetting(setting::SupressedSoundFile), "xz");

    // The default here is true, so false has to be stored as a value of its own; leaving it out
    // would read as true.
    EXPECT_TRUE(ReadSetting(setting::AllowSecure));
    ASSERT_TRUE(WriteSetting(setting::AllowSecure, false));
    EXPECT_FALSE(ReadSetting(setting::AllowSecure));
}

// No setting may be read before the delete here, since a read would create the key whose absence
// is checked.
TEST_F(Settings, DeleteSettingWithoutKeyIsSilentAndCreatesNothing)
{
    DeleteSetting("Anything");
    EXPECT_FALSE(test::RawKeyExists(HKEY_CURRENT_USER, names::kSettingsKey));
}

// Only 0 is replaced. The row with 1 shows that ten is not a lower limit, and an absent value
// gives 1000, not the ten of a stored 0.
TEST_F(Settings, CloseWaitTimeZeroIsUsedAsTenMilliseconds)
{
    EXPECT_EQ(ReadCloseWaitTime(), 1000u);
    const struct {
        DWORD stored;
        DWORD used;
    } cases[] = {{0, 10}, {1, 1}, {500, 500}, {25000, 25000}};
    for (const auto& c : cases) {
        RawSetDword(HKEY_CURRENT_USER, setting::CloseWaitTime.name, c.stored);
        EXPECT_EQ(ReadCloseWaitTime(), c.used) << c.stored;
    }
}

// What is stored is a handle that can outlive its window, for instance when a browser ends without
// clearing it. The reader therefore checks it at each read and gives null for a dead one, though
// the value is still in the registry.
TEST_F(Settings, AWindowSettingNamesOnlyAWindowThatStillExists)
{
    EXPECT_EQ(ReadWindowSetting(setting::OptionsWindow), nullptr);
    const HWND sheet = test::CreateRecordingWindow("AdwTestSheet", nullptr, WS_OVERLAPPED);
    ASSERT_TRUE(WriteWindowSetting(setting::OptionsWindow, sheet));
    EXPECT_EQ(ReadWindowSetting(setting::OptionsWindow), sheet);
    EXPECT_EQ(ReadWindowSetting(setting::CookiesWindow), nullptr);
    ::DestroyWindow(sheet);
    EXPECT_EQ(ReadWindowSetting(setting::OptionsWindow), nullptr) << "the sheet has closed";
}

// A machine value decides alone, even when it is 0: {0, 1} gives false. Only all ones, or no
// machine value, passes the question to the user's: {0xFFFFFFFF, 1} gives true. With neither, the
// answer is false. Any nonzero value such as 7 is true.
TEST_F(Settings, MachineFactoryIsLocalWinsUnlessItIsAllOnes)
{
    // A marker for "write nothing". It must differ from every value the rows store.
    constexpr DWORD kAbsent = 0xABCDEF01;
    const struct {
        DWORD machine;
        DWORD user;
        bool expected;
    } cases[] = {
        {kAbsent, kAbsent, false}, {kAbsent, 1, true},    {kAbsent, 0, false},
        {0, 1, false},             {0, kAbsent, false},   {1, 0, true},
        {7, kAbsent, true},        {0xFFFFFFFF, 1, true}, {0xFFFFFFFF, 0, false},
        {0xFFFFFFFF, kAbsent, false},
    };
    for (const auto& c : cases) {
        // Wiped for each row, or a row with an absent value would read what the row before it had
        // written.
        test::WipeSettings();
        if (c.machine != kAbsent)
            RawSetDword(HKEY_LOCAL_MACHINE, "FactoryIsLocal", c.machine);
        if (c.user != kAbsent)
            RawSetDword(HKEY_CURRENT_USER, "FactoryIsLocal", c.user);
        EXPECT_EQ(FactoryIsLocal(), c.expected) << "HKLM " << c.machine << ", HKCU " << c.user;
    }
}

// The masks are joined with OR, so each root can add restrictions but neither can lift the
// other's.
TEST_F(Settings, RestrictionMasksOfBothRootsAreCombined)
{
    EXPECT_EQ(ReadRestrictionMask(setting::Restrictions), 0u);
    RawSetDword(HKEY_LOCAL_MACHINE, setting::Restrictions, kRestrictSiteLists);
    RawSetDword(HKEY_CURRENT_USER, setting::Restrictions, 0);
    EXPECT_EQ(ReadRestrictionMask(setting::Restrictions), kRestrictSiteLists)
        << "a machine-wide bit cannot be cleared per user";
    RawSetDword(HKEY_CURRENT_USER, setting::Restrictions, kRestrictSounds);
    EXPECT_EQ(ReadRestrictionMask(setting::Restrictions), kRestrictSiteLists | kRestrictSounds);
    // Each mask is read under its own name: bits set in Restrictions do not show up in WarnBlock.
    EXPECT_EQ(ReadRestrictionMask(setting::WarnBlock), 0u);
}

// An empty string is passed over like an absent value: {"", "machine"} gives "machine", and two
// empty ones give the built-in address. All three readers must follow the same order.
TEST_F(Settings, WebSiteAddressesComeFromUserThenMachineThenBuiltIn)
{
    // Compared by address below, not by text, so the rows have to use this very pointer.
    constexpr const char* kAbsent = "<absent>";
    struct Reader {
        const char* name;
        std::string (*read)();
        std::string builtIn;
    };
    const Reader readers[] = {
        {"WebSite", ReadWebSite, names::kBuiltInWebSite},
        {"DisplayWebSite", ReadDisplayWebSite, names::kBuiltInDisplayWebSite},
        {"SupportEmail", ReadSupportEmail, "support@adwarden.example"},
    };
    const struct {
        const char* user;
        const char* machine;
        const char* expected; // nullptr: the built-in value
    } cases[] = {
        {"user", "machine", "user"}, {"", "machine", "machine"}, {kAbsent, "machine", "machine"},
        {kAbsent, kAbsent, nullptr}, {"", "", nullptr},          {"user", kAbsent, "user"},
    };
    for (const Reader& reader : readers) {
        for (const auto& c : cases) {
            test::WipeSettings();
            if (c.user != kAbsent)
                RawSetString(HKEY_CURRENT_USER, reader.name, c.user);
            if (c.machine != kAbsent)
                RawSetString(HKEY_LOCAL_MACHINE, reader.name, c.machine);
            EXPECT_EQ(reader.read(), c.expected ? std::string(c.expected) : reader.builtIn)
                << reader.name << ": HKCU " << c.user << ", HKLM " << c.machine;
        }
    }
}

class Registry : public CleanSettingsTest {
protected:
    static constexpr char kKey[] = "SOFTWARE\\Adwarden\\RegistryTest";
};

// Unlike the settings readers for the current user, these leave no key behind. Both keys are
// checked, because creating the nested one would create its parent too.
TEST_F(Registry, ReadsUnderAnyRootNeverCreateTheKey)
{
    EXPECT_EQ(ReadRegDword(HKEY_LOCAL_MACHINE, kKey, "Value", 9), 9u);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kKey, "Value", "d"), "d");
    EXPECT_TRUE(ReadRegBinary(HKEY_LOCAL_MACHINE, kKey, "Value").empty());
    EXPECT_FALSE(test::RawKeyExists(HKEY_LOCAL_MACHINE, kKey));
    EXPECT_FALSE(test::RawKeyExists(HKEY_LOCAL_MACHINE, names::kSettingsKey));
}

TEST_F(Registry, WritesCreateTheKeyAndReadBack)
{
    ASSERT_TRUE(WriteRegDword(HKEY_LOCAL_MACHINE, kKey, "Number", 1234));
    ASSERT_TRUE(WriteRegString(HKEY_LOCAL_MACHINE, kKey, "Text", "hello"));
    // Zeros at both ends and in the data: a length taken from a NUL instead of the stored size
    // would lose bytes.
    const BYTE bytes[] = {0, 1, 2, 0xFF, 0};
    ASSERT_TRUE(WriteRegBinary(HKEY_LOCAL_MACHINE, kKey, "Bytes", bytes, sizeof bytes));

    EXPECT_EQ(ReadRegDword(HKEY_LOCAL_MACHINE, kKey, "Number", 0), 1234u);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kKey, "Text", nullptr), "hello");
    EXPECT_EQ(ReadRegBinary(HKEY_LOCAL_MACHINE, kKey, "Bytes"), std::vector<BYTE>(bytes, bytes + sizeof bytes));
    EXPECT_TRUE(ReadRegBinary(HKEY_LOCAL_MACHINE, kKey, "Number").empty()) << "only REG_BINARY is binary";

    ASSERT_TRUE(WriteSettingBinary("Blob", bytes, sizeof bytes));
    EXPECT_EQ(ReadRegBinary(HKEY_CURRENT_USER, names::kSettingsKey, "Blob"),
              std::vector<BYTE>(bytes, bytes + sizeof bytes));
}

// Windows refuses to delete a key that still has subkeys through RegDeleteKey, so the deepest
// level has to go first. Several siblings are there because deleting one moves the others up in
// the enumeration, and a plain counting loop would skip some.
TEST_F(Registry, DeleteRegTreeRemovesNestedKeysAndTheKey)
{
    const std::string root = kKey;
    for (const std::string& path : {root + "\\A\\A1\\A11", root + "\\A\\A2", root + "\\B", root + "\\C"})
        ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, path.c_str(), "V", 1));
    ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kKey, "Top", "x"));

    EXPECT_TRUE(DeleteRegTree(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(test::RawKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(test::RawKeyExists(HKEY_CURRENT_USER, names::kSettingsKey)) << "the parent stays";
    // A missing key is reported as false, not as a success with nothing to do.
    EXPECT_FALSE(DeleteRegTree(HKEY_CURRENT_USER, kKey)) << "nothing left to delete";
}

// The default value is the one with the empty name. Three named values are used because removing
// one shifts the indexes of the rest, which would leave some behind if the index simply went up.
TEST_F(Registry, DeleteRegValuesKeepsTheDefaultValueAndSubkeys)
{
    for (const char* name : {"One", "Two", "Three", ""})
        ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kKey, name, "v"));
    const std::string sub = std::string(kKey) + "\\Sub";
    ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, sub.c_str(), "Inner", 1));

    DeleteRegValues(HKEY_CURRENT_USER, kKey);
    for (const char* name : {"One", "Two", "Three"})
        EXPECT_FALSE(RawQuery(HKEY_CURRENT_USER, kKey, name)) << name;
    EXPECT_TRUE(RawQuery(HKEY_CURRENT_USER, kKey, ""));
    EXPECT_TRUE(RawQuery(HKEY_CURRENT_USER, sub.c_str(), "Inner"));
}

// The spelling is part of the message text, including the capitals of "ClassesROOT". A root
// without a name of its own, here HKEY_USERS, gets the fallback, not null.
TEST(RegistryRootName, NamesTheRootsAsTheFailureMessageDoes)
{
    EXPECT_STREQ(RegistryRootName(HKEY_CURRENT_USER), "CurrentUser");
    EXPECT_STREQ(RegistryRootName(HKEY_LOCAL_MACHINE), "LocalMachine");
    EXPECT_STREQ(RegistryRootName(HKEY_CLASSES_ROOT), "ClassesROOT");
    EXPECT_STREQ(RegistryRootName(HKEY_USERS), "UnknownBase");
}

} // namespace
