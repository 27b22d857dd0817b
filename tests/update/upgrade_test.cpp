// Upgrade programs checked as the maker's, offered and run: against programs signed at
// build time with a throwaway maker key, an impostor's key of the same name, and copies
// changed after signing.
#include "update/upgrade_handler.h"

#include "foundation/data_folder.h"
#include "foundation/settings.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/settings_writers.h"
#include "update/crypto_provider.h"
#include "update/ic_update_parser.h"
#include "update/pe_signature_layout.h"
#include "update/signed_program.h"
#include "update/update_codes.h"
#include "update/upgrade_program.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <ctime>
#include <string>

namespace {

using namespace update_code;

constexpr char kVersion[] = UPGRADE_VERSION;
const std::string kProgramName = std::string("AdWardenUpgrade.") + kVersion + ".exe";

std::string Program(const char* kind, const std::string& name = kProgramName)
{
    return std::string(UPGRADE_PROGRAMS_FOLDER) + "/" + kind + "/" + name;
}

std::vector<BYTE> Image(const std::string& path)
{
    const std::string bytes = test::ReadBytes(path);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

std::string MarkerFile()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "adwarden-upgrade-ran.txt";
}

// Whether an upgrade program ran within the time (it is started, not waited for).
bool ProgramRan(DWORD withinMs)
{
    for (DWORD waited = 0;; waited += 50) {
        if (test::Exists(MarkerFile()))
            return true;
        if (waited >= withinMs)
            return false;
        ::Sleep(50);
    }
}

std::string CopyPath() { return GetDataFolder() + "Upgrade\\" + kProgramName; }

class UpgradeTest : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        test::CleanSettingsTest::SetUp();
        m_pin = test::ReadBytes(UPGRADE_MAKER_PIN_FILE);
        ASSERT_EQ(m_pin.size(), 64u) << m_pin;
        test::SetSettingString(HKEY_LOCAL_MACHINE, "UpgradeSignerKey", m_pin);
        test::RemoveFile(MarkerFile());
        test::RemoveFile(CopyPath());
    }
    void TearDown() override
    {
        test::RemoveFile(MarkerFile());
        test::RemoveFile(CopyPath());
        test::CleanSettingsTest::TearDown();
    }

    static void Pending(const std::string& program, bool required, DWORD minutes = 0)
    {
        test::SetSettingString(HKEY_CURRENT_USER, "UpgradeProgram", program);
        test::SetSettingDword(HKEY_CURRENT_USER, "UpgradeRequired", required);
        test::SetSettingDword(HKEY_CURRENT_USER, "UpgradeQueryFrequency", minutes);
    }
    static std::string PendingProgram() { return ReadSetting(setting::UpgradeProgram); }

    std::string m_pin;
};

struct ProgramCase {
    const char* kind;
    bool genuine;
};

// Only the program signed by the pinned key passes; each other one would pass a check
// that trusted the platform alone, a copied "CompanyName", or the publisher's name.
const ProgramCase kPrograms[] = {
    {"signed", true},     {"unsigned", false}, {"tampered", false},
    {"rehashed", false},  {"impostor", false},
};

TEST_F(UpgradeTest, OnlyTheProgramSignedByThePinnedKeyPasses)
{
    const CMakerSignatureCheck check = CMakerSignatureCheck::FromMachineSetting();
    for (const ProgramCase& c : kPrograms)
        EXPECT_EQ(IsGenuineUpgrade(Program(c.kind), check), c.genuine) << c.kind;
    // The maker's own program, carrying the code of another version than it is announced as.
    const std::string otherName = std::string("AdWardenUpgrade.") + UPGRADE_OTHER_VERSION + ".exe";
    EXPECT_FALSE(IsGenuineUpgrade(Program("other_version", otherName), check));
    EXPECT_FALSE(IsGenuineUpgrade(Program("signed", "AdWardenUpgrade.9.9.exe"), check)) << "missing";
    EXPECT_FALSE(test::Exists(CopyPath())) << "a copy that is not run is removed";

    // Pinned to nothing (the shipped default), to another key, or to a broken value.
    std::string otherKey = m_pin;
    otherKey[0] = otherKey[0] == '0' ? '1' : '0';
    for (const std::string& pin : {std::string(), otherKey, m_pin.substr(2), "zz" + m_pin.substr(2)})
        EXPECT_FALSE(IsGenuineUpgrade(Program("signed"), CMakerSignatureCheck(pin))) << pin;
    EXPECT_TRUE(IsGenuineUpgrade(Program("signed"), CMakerSignatureCheck(" " + m_pin + " ")));
}

// The parts of a program its file digest covers are those the signing tool digests: for
// the program as signed, and for one changed after signing.
TEST_F(UpgradeTest, TheFileDigestIsTheSigningToolsDigest)
{
    const CCryptoProvider crypto;
    ASSERT_TRUE(crypto);
    for (const char* kind : {"signed", "tampered"}) {
        const std::vector<BYTE> image = Image(Program(kind));
        const auto layout = FindPeSignature(image);
        ASSERT_TRUE(layout) << kind;
        CCryptoProvider::Parts parts;
        for (const auto& [offset, length] : DigestedRanges(*layout))
            parts.emplace_back(image.data() + offset, length);
        const auto digest = crypto.Sha256(parts);
        ASSERT_TRUE(digest) << kind;
        std::string hex;
        for (const BYTE b : *digest)
            hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
        EXPECT_EQ(hex, test::ReadBytes(Program(kind, "digest.txt"))) << kind;
    }
    // Bytes after the signature would be covered by nothing: such a file has no signature.
    std::vector<BYTE> appended = Image(Program("signed"));
    appended.push_back('!');
    EXPECT_FALSE(FindPeSignature(appended));
}

struct SignatureCase {
    const char* kind;
    bool decoded, covered, namesFile;
};

// Each change after signing breaks the one check made for it, whatever the platform says.
TEST_F(UpgradeTest, EachChangeAfterSigningFailsItsOwnCheck)
{
    const SignatureCase cases[] = {
        {"signed", true, true, true},     {"impostor", true, true, true}, {"tampered", true, true, false},
        {"rehashed", true, false, true},  {"unsigned", false, false, false},
    };
    const CCryptoProvider crypto;
    for (const SignatureCase& c : cases) {
        const std::vector<BYTE> image = Image(Program(c.kind));
        CSignedProgram program(crypto, image);
        ASSERT_EQ(program.Decode(), c.decoded) << c.kind;
        if (!c.decoded)
            continue;
        EXPECT_EQ(program.SignatureCoversContent(), c.covered) << c.kind;
        EXPECT_EQ(program.ContentNamesThisFile(), c.namesFile) << c.kind;
    }
}

// The program is announced by the settings file only when it passes; any other is code 13.
TEST_F(UpgradeTest, ASettingsFileAnnouncesOnlyTheMakersProgram)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "adwarden-upgrade-test-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\settings.xml", program = folder + "\\" + kProgramName;
    test::WriteBytes(file, std::string("<?xml version=\"1.0\"?><ADWARDENSETTINGS VERSION=\"2.0\"><UPDATE VERSION=\"") +
                               kVersion + "\" REQUIRED=\"yes\"/></ADWARDENSETTINGS>");
    CICUpdateParser parser("3.1.0.0", MakerUpgradeCheck());
    for (const ProgramCase& c : kPrograms) {
        ASSERT_TRUE(::CopyFileA(Program(c.kind).c_str(), program.c_str(), FALSE)) << c.kind;
        EXPECT_EQ(parser.Load(file), c.genuine ? kOk : kInvalidUpgrade) << c.kind;
        EXPECT_EQ(parser.UpgradeProgramPath(), c.genuine ? program : "") << c.kind;
    }
    test::RemoveFile(program);
    test::RemoveFile(file);
    ::RemoveDirectoryA(folder.c_str());
    ::CoUninitialize();
    EXPECT_FALSE(ProgramRan(0)) << "checking runs nothing";
}

TEST_F(UpgradeTest, TheStateFollowsThePendingSettings)
{
    EXPECT_EQ(UpgradeState(), upgrade_state::kNone);
    Pending(Program("signed"), true, 5);
    EXPECT_EQ(UpgradeState(), upgrade_state::kMandatory);
    Pending(Program("signed"), false, 0);
    EXPECT_EQ(UpgradeState(), upgrade_state::kOfferedOnce);
    Pending(Program("signed"), false, 5);
    EXPECT_EQ(UpgradeState(), upgrade_state::kOfferedEvery);
    Pending("", true, 5);
    EXPECT_EQ(UpgradeState(), upgrade_state::kNone);
}

TEST_F(UpgradeTest, AMandatoryUpgradeIsAnnouncedAndRun)
{
    Pending(Program("signed"), true);
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
    ASSERT_TRUE(ProgramRan(10000));
    // What ran is the checked copy, not the file beside the settings file.
    EXPECT_EQ(test::ReadBytes(MarkerFile()), CopyPath());
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text, "Your system administrator has made a newer version of AdWarden available. You must "
                            "upgrade AdWarden before continuing.");
    EXPECT_FALSE(seen[0].hasCancel);
    EXPECT_EQ(PendingProgram(), "");
    EXPECT_FALSE(ReadSetting(setting::UpgradeRequired));
    EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
    EXPECT_EQ(answerer.Seen().size(), 1u) << "nothing is pending any more";
}

// A program that fails the check when it is to run (changed since it was announced) is
// told with code 13, never offered or run, and no longer pending.
TEST_F(UpgradeTest, AProgramRefusedWhenDueIsToldAndDropped)
{
    for (const ProgramCase& c : kPrograms) {
        if (c.genuine)
            continue;
        for (const bool required : {true, false}) {
            Pending(Program(c.kind), required);
            test::MessageBoxAnswerer answerer(IDOK);
            EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kInvalidUpgrade) << c.kind;
            const auto seen = answerer.Seen();
            ASSERT_EQ(seen.size(), 1u) << c.kind;
            EXPECT_EQ(seen[0].text, "Automatic Update Error. Update executable is not valid.") << c.kind;
            EXPECT_EQ(PendingProgram(), "") << c.kind;
            EXPECT_FALSE(ProgramRan(500)) << c.kind;
        }
    }
}

TEST_F(UpgradeTest, AnUpgradeOfferedOnceIsNeverOfferedAgainAfterCancel)
{
    Pending(Program("signed"), false, 0);
    {
        test::MessageBoxAnswerer answerer(IDCANCEL);
        EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
        EXPECT_NE(ReadSetting(setting::LastUpgradeQuery), 0u);
        // However long ago it was declined.
        test::SetSettingDword(HKEY_CURRENT_USER, "LastUpgradeQuery", static_cast<DWORD>(std::time(nullptr)) - 86400);
        EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
        const auto seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u) << "offered once";
        EXPECT_TRUE(seen[0].hasCancel);
        EXPECT_NE(seen[0].text.find("you will not be asked again"), std::string::npos) << seen[0].text;
    }
    EXPECT_EQ(PendingProgram(), Program("signed")) << "declined, not dropped";
    EXPECT_FALSE(ProgramRan(500));
}

TEST_F(UpgradeTest, AnUpgradeOfferedEveryFewMinutesComesBackWhenTheyPassed)
{
    const DWORD now = static_cast<DWORD>(std::time(nullptr));
    Pending(Program("signed"), false, 5);
    test::SetSettingDword(HKEY_CURRENT_USER, "LastUpgradeQuery", now - 4 * 60);
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
    EXPECT_TRUE(answerer.Seen().empty()) << "offered four minutes ago";
    EXPECT_EQ(PendingProgram(), Program("signed"));

    test::SetSettingDword(HKEY_CURRENT_USER, "LastUpgradeQuery", now - 6 * 60);
    EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("asked again later"), std::string::npos) << seen[0].text;
    EXPECT_TRUE(ProgramRan(10000)) << "accepted";
    EXPECT_EQ(PendingProgram(), "");
    EXPECT_GE(ReadSetting(setting::LastUpgradeQuery), now);
}

// While the checked copy is held, nobody can change, move or delete it; a program that
// cannot be started stays pending, mandatory still, and runs on a later try.
TEST_F(UpgradeTest, TheCheckedCopyCannotBeSwappedAndAProgramThatCannotStartStaysPending)
{
    {
        CUpgradeProgram program;
        ASSERT_EQ(program.Take(Program("signed"), CMakerSignatureCheck::FromMachineSetting()), kOk);
        const winlib::FileHandle writer(::CreateFileA(CopyPath().c_str(), GENERIC_WRITE,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(writer);
        EXPECT_FALSE(::MoveFileA(CopyPath().c_str(), (CopyPath() + ".moved").c_str()));
        EXPECT_FALSE(::DeleteFileA(CopyPath().c_str()));
    }
    EXPECT_FALSE(test::Exists(CopyPath()));

    Pending(Program("signed"), true);
    test::MessageBoxAnswerer answerer(IDOK);
    {
        // The copy's place is taken by a file nobody may share.
        const winlib::FileHandle blocker(
            ::CreateFileA(CopyPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(blocker);
        EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kCannotRunUpgrade);
        EXPECT_TRUE(answerer.Seen().empty()) << "code 16 is not told";
        EXPECT_EQ(UpgradeState(), upgrade_state::kMandatory);
        EXPECT_EQ(PendingProgram(), Program("signed"));
    }
    test::RemoveFile(CopyPath());
    EXPECT_EQ(HandleUpgrade(CMakerSignatureCheck::FromMachineSetting()), kOk);
    EXPECT_TRUE(ProgramRan(10000));
    EXPECT_EQ(UpgradeState(), upgrade_state::kNone);
}

} // namespace
