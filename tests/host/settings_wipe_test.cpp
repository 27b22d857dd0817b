// The administrator's settings wipe, once per new WipeSettingsVersion, with what survives it
// and the question about the list files; and the migration of an older setting.
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "host/settings_wipe.h"
#include "popup/decision/log_file.h"
#include "popup/lists/site_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Prepares registry values, runs RunSettingsWipeCheck once or more and looks at what is left in
// the user's key, the list files and the log. A machine WipeSettingsVersion that differs from the
// user's leads to a wipe, after which the survivors are back and the machine's version is stored
// for the user, so that the next check finds them equal. Only a user who already had a version is
// asked about the files. Without a machine version the check migrates the older close setting and
// wipes nothing. An answerer is set up before each check, since a message box would hold up the
// test thread until a button is pressed.
const char kQuestion[] =
    "AdWarden has cleared your old settings. Do you  also wish to clear your list files and suppressed popup log?";

DWORD UserDword(const char* name)
{
    // The default 0xDEAD stands for an absent value, which keeps it apart from a stored 0.
    return ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, name, 0xDEADu);
}

std::string UserString(const char* name)
{
    return ReadRegString(HKEY_CURRENT_USER, names::kSettingsKey, name, "<absent>");
}


class SettingsWipeTest : public test::CleanListsTest {
protected:
    void TearDown() override
    {
        // The site lists and the log file are objects of the whole process; left alive, they would
        // carry one test's contents into the next.
        DestroySiteLists();
        DestroyProcessLogFile();
        CleanListsTest::TearDown();
    }

    // A user of an earlier version: counters, installation values, a sound, a few
    // settings of their own and a level key.
    static void WriteUserOf(const char* version)
    {
        // A null version leaves the value absent altogether, which is how a user without an
        // earlier version looks to the check.
        if (version)
            test::SetSettingString(HKEY_CURRENT_USER, "WipeSettingsVersion", version);
        test::SetSettingDword(HKEY_CURRENT_USER, "BlockedCount", 41);
        // Zero on purpose: after the wipe this counter is expected to be absent, while the 41
        // above comes back.
        test::SetSettingDword(HKEY_CURRENT_USER, "AnnoyanceCount", 0);
        test::SetSettingDword(HKEY_CURRENT_USER, "InstallSettings", 3);
        test::SetSettingDword(HKEY_CURRENT_USER, "DevMachine", 1);
        test::SetSettingString(HKEY_CURRENT_USER, "DownloadSource", "cdrom");
        test::SetSettingString(HKEY_CURRENT_USER, "SupressedSoundFile", "C:\\sounds\\gone.wav");
        test::SetSettingDword(HKEY_CURRENT_USER, "Query", 3);
        // Zero is the value that the migration would turn into CloseScrAndFav, so finding that
        // name absent after a wipe shows that no migration ran.
        test::SetSettingDword(HKEY_CURRENT_USER, "CloseScriptAndFavorites", 0);
        // Lies in a subkey, to show that the wipe reaches below the values of the settings key
        // itself.
        WriteRegDword(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden\\Levels\\Mine", "Flags", 7);
    }
};

TEST_F(SettingsWipeTest, ANewMachineVersionWipesOnceKeepingTheSurvivorsAndAsksAUserOfAnEarlierOne)
{
    test::SetSettingString(HKEY_LOCAL_MACHINE, "WipeSettingsVersion", "2.0");
    WriteUserOf("1.5");
    {
        // The block ends this answerer before a later one is created. No leaves the list files
        // alone; the Yes branch has a test of its own.
        test::MessageBoxAnswerer answerer(IDNO);
        RunSettingsWipeCheck();
        const auto seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "AdWarden");
        // Compared character by character, the double space after "you" included.
        EXPECT_EQ(seen[0].text, kQuestion);
        EXPECT_TRUE(seen[0].hasYes && seen[0].hasNo && !seen[0].hasCancel);
    }
    EXPECT_EQ(UserDword("BlockedCount"), 41u);
    EXPECT_EQ(UserDword("InstallSettings"), 3u);
    EXPECT_EQ(UserDword("DevMachine"), 1u);
    EXPECT_EQ(UserString("DownloadSource"), "cdrom");
    EXPECT_EQ(UserString("SupressedSoundFile"), "C:\\sounds\\gone.wav");
    EXPECT_EQ(UserDword("AnnoyanceCount"), 0xDEADu) << "a zero counter is not written back";
    EXPECT_EQ(UserDword("Query"), 0xDEADu);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, "CloseScrAndFav")) << "no migration when the machine asks for a wipe";
    EXPECT_FALSE(test::RawKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden\\Levels"));
    EXPECT_EQ(UserString("WipeSettingsVersion"), "2.0");

    // The same machine value wipes no more.
    test::SetSettingDword(HKEY_CURRENT_USER, "Query", 3);
    {
        // Both versions are now "2.0", so the Query value just written has to outlive this check
        // and no question may appear.
        test::MessageBoxAnswerer answerer(IDNO);
        RunSettingsWipeCheck();
        EXPECT_TRUE(answerer.Seen().empty());
    }
    EXPECT_EQ(UserDword("Query"), 3u);

    // Letter case counts: "2.0a" and "2.0A" are different versions.
    test::SetSettingString(HKEY_LOCAL_MACHINE, "WipeSettingsVersion", "2.0A");
    test::SetSettingString(HKEY_CURRENT_USER, "WipeSettingsVersion", "2.0a");
    test::MessageBoxAnswerer answerer(IDNO);
    RunSettingsWipeCheck();
    // The user's version was present, so the question comes up again with this wipe.
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(UserDword("Query"), 0xDEADu);
    EXPECT_EQ(UserString("WipeSettingsVersion"), "2.0A");
}

TEST_F(SettingsWipeTest, AUserWithoutAnEarlierVersionIsWipedWithoutAQuestion)
{
    test::SetSettingString(HKEY_LOCAL_MACHINE, "WipeSettingsVersion", "2.0");
    WriteUserOf(nullptr);
    // Would answer Yes if asked, but the user has no stored version, so the wipe goes ahead in
    // silence.
    test::MessageBoxAnswerer answerer(IDYES);
    RunSettingsWipeCheck();
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(UserDword("Query"), 0xDEADu);
    EXPECT_EQ(UserDword("BlockedCount"), 41u);
    EXPECT_EQ(UserString("WipeSettingsVersion"), "2.0");
}

TEST_F(SettingsWipeTest, YesEmptiesBothListFilesAndClearsTheLog)
{
    test::WriteBytes(test::DataFile("Allow.npp"), "{Other}\ngood.example\n");
    test::WriteBytes(test::DataFile("Exclude.npp"), "{Other}\nads.example\n{CookieDelete}\ntrack.example\n");
    CreateProcessLogFile();
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 50);
    ProcessLogFile()->AddEntry(5, "http://a.example/", "http://pop.example/", 0, 0);
    const std::string log = CLogFile::LogFilePath(false);
    // Needed for the check after the wipe: if the file had never existed, its absence later would
    // prove nothing.
    ASSERT_TRUE(test::Exists(log));

    test::SetSettingString(HKEY_LOCAL_MACHINE, "WipeSettingsVersion", "2.0");
    WriteUserOf("1.5");
    test::MessageBoxAnswerer answerer(IDYES);
    RunSettingsWipeCheck();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "");
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "");
    EXPECT_FALSE(test::Exists(log));
    ASSERT_TRUE(ProcessSiteList(SiteListKind::Block));
    // The list held in memory has to be empty as well as the file.
    EXPECT_TRUE(ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup).empty());
}

TEST_F(SettingsWipeTest, WithoutAMachineVersionTheOlderCloseSettingIsMigratedAndRemoved)
{
    // Only a DWORD of 0 is carried over, as CloseScrAndFav 0. A stored 1, a string and a value of
    // two bytes leave the new name absent. In all four cases the old name is gone afterwards.
    const struct {
        const char* name;
        DWORD type;
        std::string data; // the stored bytes
        DWORD closeScrAndFav; // 0xDEAD: left absent
    } cases[] = {
        {"stored 0", REG_DWORD, std::string("\0\0\0\0", 4), 0},
        {"stored 1", REG_DWORD, std::string("\1\0\0\0", 4), 0xDEAD},
        {"a string", REG_SZ, std::string("0\0", 2), 0xDEAD},
        {"two bytes", REG_BINARY, std::string("\0\0", 2), 0xDEAD},
    };
    for (const auto& c : cases) {
        // Each round needs an empty key: the first leaves CloseScrAndFav at 0, and the second
        // expects it to be absent.
        test::WipeSettings();
        test::SetSettingDword(HKEY_CURRENT_USER, "Query", 3);
        // Written raw because type and length are part of the case.
        test::RawSet(HKEY_CURRENT_USER, "CloseScriptAndFavorites", c.type, c.data.data(),
                     static_cast<DWORD>(c.data.size()));
        test::MessageBoxAnswerer answerer(IDYES);
        RunSettingsWipeCheck();
        EXPECT_TRUE(answerer.Seen().empty()) << c.name;
        EXPECT_EQ(UserDword("CloseScrAndFav"), c.closeScrAndFav) << c.name;
        EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, "CloseScriptAndFavorites")) << c.name;
        EXPECT_EQ(UserDword("Query"), 3u) << c.name << ": nothing is wiped";
    }
}

} // namespace
