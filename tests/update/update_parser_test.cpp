// The settings file read through the platform's own XML object and written to the registry.
#include "update/ic_update_parser.h"

#include "foundation/names.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"
#include "update/settings_update.h"
#include "update/update_codes.h"
#include "settings_xml.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

namespace {

using namespace update_code;

// As a version resource may give it: everything but the digits and dots is dropped.
constexpr char kOwnVersion[] = "v3.1.0.12 (release)";
constexpr char kValueName[] = "UpdateTestValue";
constexpr DWORD kLoadLimitMs = 5000;

using test::Settings;
using test::UserValue;

class UpdateParserTest : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        test::CleanSettingsTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "adwarden-update-test-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        m_file = m_folder + "\\settings.xml";
    }
    void TearDown() override
    {
        test::RemoveFile(m_file);
        ::RemoveDirectoryA(m_folder.c_str());
        ::CoUninitialize();
        test::CleanSettingsTest::TearDown();
    }

    int LoadText(const std::string& xml)
    {
        test::WriteBytes(m_file, xml);
        return m_parser.Load(m_file);
    }
    int LoadAndApply(const std::string& xml)
    {
        const int code = LoadText(xml);
        return code == kOk ? m_parser.Apply() : code;
    }
    static std::optional<test::RawValue> Stored(HKEY root = HKEY_CURRENT_USER, const char* name = kValueName)
    {
        return test::RawQuery(root, names::kSettingsKey, name);
    }
    static DWORD StoredDword(HKEY root = HKEY_CURRENT_USER, const char* name = kValueName)
    {
        const auto value = Stored(root, name);
        DWORD number = 0xDEADBEEF;
        if (value && value->type == REG_DWORD && value->bytes.size() == sizeof number)
            memcpy(&number, value->bytes.data(), sizeof number);
        return number;
    }

    std::string m_folder;
    std::string m_file;
    // A short load limit: a file that hangs the XML object shows as a time-out within it.
    CICUpdateParser m_parser{kOwnVersion, [](const std::string&, const std::string&) { return false; }, kLoadLimitMs};
};

struct FileCase {
    const char* what;
    std::string xml;
    int code;
};

// Every rule of the format, each with the code a file breaking it gets; none of these
// files writes anything, and a good value before the bad one is not written either.
TEST_F(UpdateParserTest, EveryBrokenRuleHasItsCodeAndWritesNothing)
{
    const std::string good = "<USERVALUE NAME=\"" + std::string(kValueName) + "\" VALUE=\"written\"/>";
    auto afterGood = [&](const std::string& bad) { return Settings("<REGISTRY>" + good + bad + "</REGISTRY>"); };
    const FileCase cases[] = {
        {"no settings element", "<?xml version=\"1.0\"?><OTHER VERSION=\"2.0\"/>", kNoSettingsElement},
        {"version with a trailing blank", Settings(UserValue("NAME=\"A\""), "2.0 "), kBadVersion},
        {"version 1.0", Settings(UserValue("NAME=\"A\""), "1.0"), kBadVersion},
        {"no version", "<ADWARDENSETTINGS>" + UserValue("NAME=\"A\"") + "</ADWARDENSETTINGS>", kBadVersion},
        {"the browser's key", afterGood("<USERVALUE KEY=\"Software\\Microsoft\\Internet Explorer\\Main\" "
                                        "NAME=\"Start Page\" VALUE=\"http://x.example/\"/>"),
         kForeignKey},
        {"a key beside ours", afterGood("<USERVALUE KEY=\"Software\\AdWardenX\" NAME=\"A\" VALUE=\"1\"/>"),
         kForeignKey},
        {"a machine value elsewhere",
         afterGood("<MACHINEVALUE KEY=\"Software\\Classes\" NAME=\"A\" VALUE=\"1\"/>"), kForeignKey},
        {"empty key", afterGood("<USERVALUE KEY=\"\" NAME=\"A\"/>"), kDataMissing},
        {"no name", afterGood("<USERVALUE VALUE=\"1\"/>"), kDataMissing},
        {"unknown type", afterGood("<USERVALUE NAME=\"A\" TYPE=\"BINARY\" VALUE=\"1\"/>"), kUnknownType},
        {"0x alone", afterGood("<USERVALUE NAME=\"A\" TYPE=\"DWORD\" VALUE=\"0x\"/>"), kBadDword},
        {"DWORD not a number", afterGood("<USERVALUE NAME=\"A\" TYPE=\"DWORD\" VALUE=\"many\"/>"), kBadDword},
        {"bad override", afterGood("<USERVALUE NAME=\"A\" VALUE=\"1\" OVERRIDE=\"maybe\"/>"), kInvalidValue},
        {"update without version", Settings("<REGISTRY>" + good + "</REGISTRY><UPDATE/>"), kBadVersion},
        {"newer version, program not genuine",
         Settings("<REGISTRY>" + good + "</REGISTRY><UPDATE VERSION=\"3.2.0.0\"/>"), kInvalidUpgrade},
        {"version that leaves the folder",
         Settings("<REGISTRY>" + good + "</REGISTRY><UPDATE VERSION=\"..\\..\\x\"/>"), kInvalidUpgrade},
    };
    for (const FileCase& c : cases) {
        EXPECT_EQ(LoadAndApply(c.xml), c.code) << c.what;
        EXPECT_TRUE(m_parser.UserValues().empty() && m_parser.MachineValues().empty()) << c.what;
        EXPECT_FALSE(Stored()) << c.what;
        EXPECT_FALSE(test::RawKeyExists(HKEY_CURRENT_USER, "Software\\AdWardenX")) << c.what;
        EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Start Page") &&
                     test::RawQuery(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Start Page")
                             ->bytes.size() == sizeof "http://x.example/")
            << c.what;
    }
}

struct DwordFileCase {
    const char* value;
    DWORD stored;
};

TEST_F(UpdateParserTest, DwordValuesAreWrittenAsTranslated)
{
    const DwordFileCase cases[] = {{"0x1F", 31}, {" 5", 5}, {"0XfFfFfFfF", 0xFFFFFFFF}, {"0", 0}};
    for (const DwordFileCase& c : cases) {
        ASSERT_EQ(LoadAndApply(Settings(UserValue("NAME=\"" + std::string(kValueName) + "\" TYPE=\"dword\" VALUE=\"" +
                                                  c.value + "\""))),
                  kOk)
            << c.value;
        EXPECT_EQ(StoredDword(), c.stored) << c.value;
    }
}

TEST_F(UpdateParserTest, NestedSettingsAreFoundAndWrittenInOrderUnderBothRoots)
{
    const std::string xml = "<?xml version=\"1.0\"?><!-- managed --><ROOT><OTHER/><WRAP>"
                            "<adwardensettings version=\"2.0\"><IGNORED/><registry>"
                            "<!-- a comment among the values -->"
                            "<UserValue Name=\"UpdateTestValue\" Value=\"first\"/>"
                            "<SOMETHING NAME=\"Skipped\"/>"
                            "<USERVALUE KEY=\"SOFTWARE\\ADWARDEN\\Sub\" NAME=\"Deep\" VALUE=\"below\" OVERRIDE=\"ASK\"/>"
                            "<USERVALUE NAME=\"UpdateTestValue\" VALUE=\"second\"/>"
                            "<MACHINEVALUE NAME=\"UpdateTestValue\" TYPE=\"DWORD\" VALUE=\"0x10\" OVERRIDE=\"yes\"/>"
                            "</registry></adwardensettings></WRAP>"
                            "<ADWARDENSETTINGS VERSION=\"1.0\"/></ROOT>";
    ASSERT_EQ(LoadAndApply(xml), kOk);
    ASSERT_EQ(m_parser.UserValues().size(), 3u);
    EXPECT_EQ(m_parser.UserValues()[1].override, "ASK");
    const auto user = Stored();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(user->bytes.data())), "second");
    const auto deep = test::RawQuery(HKEY_CURRENT_USER, "Software\\AdWarden\\Sub", "Deep");
    ASSERT_TRUE(deep);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(deep->bytes.data())), "below");
    EXPECT_EQ(StoredDword(HKEY_LOCAL_MACHINE), 16u);
    EXPECT_TRUE(m_parser.UpgradeProgramPath().empty());
}

TEST_F(UpdateParserTest, OwnVersionAnnouncesNothing)
{
    ASSERT_EQ(LoadAndApply(Settings(UserValue("NAME=\"UpdateTestValue\" VALUE=\"x\"") +
                                    "<UPDATE VERSION=\"3.1.0.12\" REQUIRED=\"yes\"/>")),
              kOk);
    EXPECT_TRUE(m_parser.UpgradeProgramPath().empty());
    EXPECT_FALSE(Stored(HKEY_CURRENT_USER, "UpgradeProgram"));
    EXPECT_TRUE(Stored());
}

// The upgrade program's own test decides; what the file says of it is checked only for a
// program that passes.
TEST_F(UpdateParserTest, AGenuineUpgradeIsAnnouncedBesideTheFile)
{
    std::string checkedProgram, checkedVersion;
    CICUpdateParser parser(kOwnVersion, [&](const std::string& program, const std::string& version) {
        checkedProgram = program;
        checkedVersion = version;
        return true;
    });
    test::WriteBytes(m_file, Settings("<UPDATE VERSION=\"3.2\" REQUIRED=\"YES\" AskAboutUpgradeEveryXMinutes=\" 30\"/>"));
    ASSERT_EQ(parser.Load(m_file), kOk);
    EXPECT_EQ(checkedProgram, m_folder + "\\AdWardenUpgrade.3.2.exe");
    EXPECT_EQ(checkedVersion, "3.2");
    EXPECT_EQ(parser.UpgradeProgramPath(), checkedProgram);
    EXPECT_TRUE(parser.UpgradeRequired());
    EXPECT_EQ(parser.OfferMinutes(), 30u);
    test::SetSettingDword(HKEY_CURRENT_USER, "LastUpgradeQuery", 1234);
    ASSERT_EQ(parser.Apply(), kOk);
    const auto program = Stored(HKEY_CURRENT_USER, "UpgradeProgram");
    ASSERT_TRUE(program);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(program->bytes.data())), checkedProgram);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, "UpgradeRequired"), 1u);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, "UpgradeQueryFrequency"), 30u);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, "LastUpgradeQuery"), 0u);

    test::WriteBytes(m_file, Settings("<UPDATE VERSION=\"3.2\" AskAboutUpgradeEveryXMinutes=\"soon\"/>"));
    EXPECT_EQ(parser.Load(m_file), kBadOfferInterval);
    EXPECT_TRUE(parser.UpgradeProgramPath().empty());
}

TEST_F(UpdateParserTest, ARelativePathIsLoadedFromTheCurrentFolder)
{
    test::WriteBytes(m_file, Settings(UserValue("NAME=\"UpdateTestValue\" VALUE=\"relative\"")));
    char before[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryA(m_folder.c_str()));
    const int code = m_parser.Load("settings.xml");
    ::SetCurrentDirectoryA(before);
    EXPECT_EQ(code, kOk);
    EXPECT_EQ(m_parser.FilePath(), m_file);
    EXPECT_EQ(m_parser.UserValues().size(), 1u);
}

TEST_F(UpdateParserTest, BadInputGetsItsCodeWithoutHangingOrCrashing)
{
    std::string big = "<?xml version=\"1.0\"?><ADWARDENSETTINGS VERSION=\"2.0\"><REGISTRY>";
    while (big.size() < 10 * 1024 * 1024)
        big += "<OTHER NAME=\"padding padding padding padding padding padding\"/>";
    big += UserValue("NAME=\"UpdateTestValue\" VALUE=\"at the end\"") + "</REGISTRY></ADWARDENSETTINGS>";
    std::string deep = "<?xml version=\"1.0\"?>";
    for (int level = 0; level < 100000; ++level)
        deep += "<A>";
    for (int level = 0; level < 100000; ++level)
        deep += "</A>";
    std::string nested = "<?xml version=\"1.0\"?>";
    for (int level = 0; level < 200; ++level)
        nested += "<A>";
    nested += "<ADWARDENSETTINGS VERSION=\"2.0\"/>";
    for (int level = 0; level < 200; ++level)
        nested += "</A>";

    EXPECT_EQ(LoadText("<ADWARDENSETTINGS VERSION=\"2.0\"><REGISTRY></ADWARDENSETTINGS>"), kCannotOpen);
    EXPECT_EQ(LoadText(""), kCannotOpen);
    EXPECT_EQ(LoadText(std::string("\xFF\xFE\x00<", 4)), kCannotOpen);
    EXPECT_EQ(LoadText(deep), kCannotOpen);
    EXPECT_EQ(LoadText(nested), kOk);
    // Wine's XML object takes longer than the limit to hand out this many elements: the
    // file is read whole or gives the time-out, and the call returns at the limit either way.
    const int bigCode = LoadText(big);
    EXPECT_TRUE(bigCode == kTimedOut || (bigCode == kOk && m_parser.UserValues().size() == 1u)) << bigCode;
    EXPECT_EQ(m_parser.Load(m_folder + "\\missing.xml"), kCannotOpen);
    EXPECT_EQ(m_parser.Load("http://127.0.0.1:9/settings.xml"), kCannotOpen);
    EXPECT_FALSE(Stored());
}

// A file is applied when it changed since the last update of any process, and the toolbar's
// forced update applies it regardless.
TEST_F(UpdateParserTest, AChangedFileIsAppliedOnceAndAForcedUpdateAppliesItAgain)
{
    CSettingsUpdate update(m_parser);
    bool updated = true;
    EXPECT_EQ(update.UpdateNow(true, &updated), kOk);
    EXPECT_FALSE(updated) << "no settings file set";

    test::WriteBytes(m_file, Settings(UserValue("NAME=\"UpdateTestValue\" TYPE=\"DWORD\" VALUE=\"7\"")));
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    ASSERT_EQ(update.UpdateNow(false, &updated), kOk);
    EXPECT_TRUE(updated);
    EXPECT_EQ(StoredDword(), 7u);
    const DWORD noted = StoredDword(HKEY_CURRENT_USER, "LastSettingsUpdate");
    EXPECT_GE(noted, FileWriteSeconds(m_file));

    test::SetSettingDword(HKEY_CURRENT_USER, kValueName, 1);
    EXPECT_EQ(update.UpdateNow(false, &updated), kOk);
    EXPECT_FALSE(updated);
    EXPECT_EQ(StoredDword(), 1u) << "an unchanged file is not applied again";
    EXPECT_EQ(update.UpdateNow(true, &updated), kOk);
    EXPECT_TRUE(updated);
    EXPECT_EQ(StoredDword(), 7u) << "the forced update applies it regardless";

    // Written after the last update: applied again, once.
    test::SetSettingDword(HKEY_CURRENT_USER, kValueName, 1);
    test::SetSettingDword(HKEY_CURRENT_USER, "LastSettingsUpdate", FileWriteSeconds(m_file) - 60);
    EXPECT_EQ(update.UpdateNow(false, &updated), kOk);
    EXPECT_TRUE(updated);
    EXPECT_EQ(StoredDword(), 7u);
    EXPECT_EQ(update.UpdateNow(false, &updated), kOk);
    EXPECT_FALSE(updated);

    EXPECT_EQ(FileWriteSeconds(m_folder + "\\missing.xml"), 0u);
}

// Every code is told in its own words; a time-out only when the administrator asks for it.
TEST_F(UpdateParserTest, ACodeIsToldWithItsTextAndATimeOutOnlyWhenAsked)
{
    std::vector<test::SeenMessageBox> seen;
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ReportUpdateCode(kOk, nullptr);
        ReportUpdateCode(kForeignKey, nullptr);
        ReportUpdateCode(kTimedOut, nullptr);
        EXPECT_EQ(answerer.Seen().size(), 1u) << "a time-out is silent unless asked for";
        test::SetSettingDword(HKEY_LOCAL_MACHINE, "Restrictions", 0x100000);
        ReportUpdateCode(kTimedOut, nullptr);
        seen = answerer.Seen();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text, "Security Violation. Unsupported  Key name.");
    EXPECT_EQ(seen[1].text, "XML parser error. Timed out downloading and parsing file.");
}

} // namespace
