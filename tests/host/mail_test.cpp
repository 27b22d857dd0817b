// The support and recommendation mails as the mail client receives them, and the ways
// the mail takes when the client refuses it or the shell cannot open mailto: addresses.
// The mail recorder stand-in is the machine's mail client for each test.
#include "support/message_box_answerer.h"
#include "support/settings_writers.h"

#include "host/mail_message.h"
#include "host/mail_sender.h"
#include "popup/decision/log_file.h"
#include "mail_record.h"
#include "recorder_registration.h"

#include <gtest/gtest.h>
#include <mapi.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using mail_recorder::RecordedMail;

// The folder of the running test program, with its closing backslash, so that a file name can be
// appended directly: "C:\t\x.exe" gives "C:\t\".
std::string TestFolder()
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Built beside the tests: BUILD/x64/tests/host/ and BUILD/x64/standins/mail/.
std::string RecorderFolder()
{
    // Resolves the two ".." steps, so that the registration gets a plain absolute path:
    // "C:\b\x64\tests\host\..\..\standins\mail" becomes "C:\b\x64\standins\mail".
    char full[MAX_PATH] = {};
    ::GetFullPathNameA((TestFolder() + "..\\..\\standins\\mail").c_str(), MAX_PATH, full, nullptr);
    return full;
}

// Takes off line breaks only; spaces at the end stay. The support body, which closes with
// ":\r\n\r\n", ends with the colon afterwards.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Built from the running system, so the expected text fits whatever machine the test runs on.
// WindowsVersionText is checked with fixed numbers in a test of its own.
std::string ExpectedWindowsVersion()
{
    OSVERSIONINFOA version{};
    // GetVersionExA fails unless the structure's size is filled in first.
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    char text[300];
    std::snprintf(text, sizeof text, "%lu, %lu.%lu.%lu, %s", version.dwPlatformId, version.dwMajorVersion,
                  version.dwMinorVersion, version.dwBuildNumber, version.szCSDVersion);
    return text;
}

// Stays empty when the registry key cannot be opened. The expected body then reads "Internet
// Explorer version: ." and the test can still run.
std::string BrowserVersion()
{
    char text[100] = {};
    DWORD size = sizeof text;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0, KEY_QUERY_VALUE, &key) ==
        ERROR_SUCCESS) {
        ::RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        ::RegCloseKey(key);
    }
    return text;
}

// Spells the whole text out again instead of calling the code under test. The level is inserted as
// it is, with any line breaks it contains, and gets a full stop after it; the Windows version gets
// none.
std::string ExpectedSupportBody(const std::string& level)
{
    return "Thank you for contacting AdWarden support. The system information below was filled in for you: it "
           "tells our support staff which versions you run and how AdWarden is set, so that they can help you "
           "sooner. Please leave it in your message.\r\n\r\n"
           "AdWarden version: 2, 0, 1, 12.\r\nInternet Explorer version: " +
           BrowserVersion() + ".\r\nWindows version: " + ExpectedWindowsVersion() +
           "\r\n\r\n"
           "Current level information: " +
           level +
           ".\r\n\r\n"
           "Please describe your problem, giving as much detail as possible:\r\n\r\n";
}

constexpr char kRecommendation[] =
    "I have been using AdWarden to stop popup ads and other web annoyances, and I think you would like it "
    "too: you can get it from http://www.adwarden.example/";

// Has line breaks inside, so the tests also show that they survive both ways: unchanged through
// MAPI, and as %0D%0A in a mailto: address.
constexpr char kLevel[] = "Medium\r\nScripts are off\r\nImages are on";

// The recorder writes every mail it gets to a text file beside the test program, and the tests
// compare what they read back from there. That file is the only link between the two, because a
// mail opened by the shell is recorded by another process.
class MailTest : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        CleanSettingsTest::SetUp();
        m_record = TestFolder() + "mail_record.txt";
        ::DeleteFileA(m_record.c_str());
        // Held by the fixture until TearDown, which lets go of it before the settings are cleaned.
        // The recorder has to know the record's path before the first mail is sent.
        m_registration = std::make_unique<mail_recorder::CMailRecorderRegistration>(RecorderFolder(), m_record);
        ASSERT_TRUE(m_registration->Registered());
        // A real window, so that the parent handle in the record can be compared with it.
        m_owner = ::CreateWindowExA(0, "STATIC", "mail owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
        ASSERT_TRUE(m_owner);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_owner);
        m_registration.reset();
        ::DeleteFileA(m_record.c_str());
        CleanSettingsTest::TearDown();
    }

    std::vector<RecordedMail> Records() const { return mail_recorder::ReadRecords(m_record); }

    // The shell starts the recorder's program and returns at once: wait for its record.
    std::vector<RecordedMail> RecordsAfterWaiting(size_t count) const
    {
        std::vector<RecordedMail> records;
        // Reads the file again every 50 ms, at most 200 times, which is about ten seconds. It
        // stops as soon as there are enough records, and after the last attempt returns what there
        // is, so that the caller's check of the size reports a missing one.
        for (int i = 0; i < 200 && (records = Records()).size() < count; ++i)
            ::Sleep(50);
        return records;
    }

    // For tests in which the browser must not be needed: a mail that gets as far as this last way
    // out fails the test and shows the address.
    static MailNavigate NoNavigation()
    {
        return [](const std::string& address) { ADD_FAILURE() << "navigated to " << address; };
    }

    std::string m_record;
    std::unique_ptr<mail_recorder::CMailRecorderRegistration> m_registration;
    HWND m_owner = nullptr;
};

TEST_F(MailTest, SupportMailReachesTheMailClient)
{
    const struct {
        const char* label;
        const char* stored; // SupportEmail in HKCU, or none
        const char* recipient;
    } cases[] = {
        {"built-in address", nullptr, "support@adwarden.example"},
        {"administered address", "helpdesk@corp.example", "helpdesk@corp.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The address stored by one case and the mail recorded for it would otherwise still be
        // there for the next, which expects its own recipient and exactly one record.
        test::WipeSettings();
        ::DeleteFileA(m_record.c_str());
        if (c.stored)
            test::SetSettingString(HKEY_CURRENT_USER, "SupportEmail", c.stored);
        SendSupportMail(m_owner, kLevel, NoNavigation());
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u);
        const RecordedMail& mail = records[0];
        EXPECT_EQ(mail.route, "mapi");
        // Window handles have only 32 significant bits, also in a 64-bit process, so the shortened
        // value still identifies the window.
        EXPECT_EQ(mail.parent, HandleToUlong(m_owner));
        // These flags let the client ask for a logon and show the mail in its dialog, so the user
        // sees it before it is sent.
        EXPECT_EQ(mail.flags, static_cast<ULONG>(MAPI_LOGON_UI | MAPI_DIALOG));
        ASSERT_EQ(mail.recipients.size(), 1u);
        EXPECT_EQ(mail.recipients[0].recipientClass, static_cast<ULONG>(MAPI_TO));
        EXPECT_EQ(mail.recipients[0].name, c.recipient);
        // MAPI expects the address type in front of the address. The display name above goes
        // without it.
        EXPECT_EQ(mail.recipients[0].address, std::string("SMTP:") + c.recipient);
        EXPECT_EQ(mail.subject, "AdWarden Support Request");
        EXPECT_EQ(mail.body, ExpectedSupportBody(kLevel));
    }
}

TEST_F(MailTest, RecommendationHasNoRecipient)
{
    SendRecommendationMail(m_owner, NoNavigation());
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].route, "mapi");
    // The user fills in the recipient in the client's dialog.
    EXPECT_TRUE(records[0].recipients.empty());
    EXPECT_EQ(records[0].subject, "AdWarden");
    EXPECT_EQ(records[0].body, kRecommendation);
}

// Only a refusal of the mail client sends the mail on to the shell; a user who cancelled
// the mail in the client's dialog has decided.
TEST_F(MailTest, ShellOpensTheMailWhenTheClientRefusesIt)
{
    const struct {
        ULONG answer;
        MailRoute route;
    } cases[] = {
        {SUCCESS_SUCCESS, MailRoute::Mapi},
        {MAPI_USER_ABORT, MailRoute::Mapi},
        {MAPI_E_FAILURE, MailRoute::Shell},
        {MAPI_E_LOGIN_FAILURE, MailRoute::Shell},
        {MAPI_E_NOT_SUPPORTED, MailRoute::Shell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ::DeleteFileA(m_record.c_str());
        ASSERT_TRUE(mail_recorder::SetSendResult(c.answer));
        const MailMessage sent = SupportMail(kLevel);
        EXPECT_EQ(SendMail(m_owner, sent, NoNavigation()), c.route);
        // The recorder notes a mail even when it is told to refuse it. A refused mail therefore
        // leaves two records, first the MAPI attempt and then the mailto: address, and an accepted
        // or cancelled one leaves a single record.
        const auto records = RecordsAfterWaiting(c.route == MailRoute::Shell ? 2 : 1);
        ASSERT_EQ(records.size(), c.route == MailRoute::Shell ? 2u : 1u);
        EXPECT_EQ(records[0].route, "mapi");
        if (c.route != MailRoute::Shell)
            continue;
        const RecordedMail& opened = records[1];
        EXPECT_EQ(opened.route, "mailto");
        EXPECT_EQ(opened.url, MailtoAddress(sent));
        ASSERT_EQ(opened.recipients.size(), 1u);
        EXPECT_EQ(opened.recipients[0].address, "support@adwarden.example");
        EXPECT_EQ(opened.subject, "AdWarden Support Request");
        // Canonicalising drops the white space at the end of a text, here the body's
        // closing line breaks.
        EXPECT_EQ(opened.body, Trimmed(ExpectedSupportBody(kLevel)));
    }
}

TEST_F(MailTest, BrowserNavigatesWhenTheShellCannotOpenTheMail)
{
    ASSERT_TRUE(mail_recorder::SetSendResult(MAPI_E_FAILURE));
    // With the client refusing and the mailto: command broken, both earlier ways fail and only the
    // callback is left.
    ASSERT_TRUE(mail_recorder::BreakMailtoCommand());
    std::vector<std::string> navigated;
    const MailMessage sent = RecommendationMail();
    EXPECT_EQ(SendMail(m_owner, sent, [&](const std::string& address) { navigated.push_back(address); }),
              MailRoute::Navigate);
    ASSERT_EQ(navigated.size(), 1u);
    // Nothing stands between "mailto:" and "?" because this mail has no recipient.
    EXPECT_EQ(navigated[0], "mailto:?subject=AdWarden&body=" + MailtoFieldText(kRecommendation));
    EXPECT_EQ(navigated[0].find(' '), std::string::npos) << navigated[0];
    ::Sleep(500); // a mailto: record would come from another process
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].route, "mapi");
}

// Each row holds characters that would damage the address: a space or line break cannot stand in
// it, "&" would start the next field, and a bare "%" would be read as the start of an escape, so
// it becomes %25 itself.
TEST(MailtoFieldText, EncodesWhatAMailtoAddressCannotCarry)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"AdWarden Support Request", "AdWarden%20Support%20Request"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"100% sure", "100%25%20sure"},
        {"this & that", "this%20%26%20that"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailtoFieldText(c.text), c.field) << c.text;
}

TEST(WindowsVersionText, PlatformVersionBuildAndServicePack)
{
    const struct {
        DWORD platform, major, minor, build;
        const char* servicePack;
        const char* text;
    } cases[] = {
        {VER_PLATFORM_WIN32_NT, 5, 1, 2600, "Service Pack 1", "2, 5.1.2600, Service Pack 1"},
        {VER_PLATFORM_WIN32_NT, 4, 0, 1381, "", "2, 4.0.1381, "},
        // The 95 family keeps major and minor version in the build number's high word.
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x040A08AE, " A ", "1, 4.10.2222,  A "},
    };
    for (const auto& c : cases) {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        version.dwPlatformId = c.platform;
        version.dwMajorVersion = c.major;
        version.dwMinorVersion = c.minor;
        version.dwBuildNumber = c.build;
        lstrcpyA(version.szCSDVersion, c.servicePack);
        EXPECT_EQ(WindowsVersionText(version), c.text);
    }
    // A service-pack field the system left without a zero ends with the field.
    OSVERSIONINFOA full{};
    full.dwPlatformId = VER_PLATFORM_WIN32_NT;
    // Fills the field to its last character, so nothing ends the text inside it. The result must
    // have exactly as many "x" as the field holds, which fails if the code reads on to a
    // terminator.
    std::fill(std::begin(full.szCSDVersion), std::end(full.szCSDVersion), 'x');
    EXPECT_EQ(WindowsVersionText(full), "2, 0.0.0, " + std::string(sizeof full.szCSDVersion, 'x'));
}

// The activity log's mail carries the log file itself, so it goes to the mail client only;
// a refusal is told, a cancelled mail dialog is not.
TEST_F(MailTest, LogMailAttachesTheLogFile)
{
    const struct {
        ULONG answer;
        const char* told; // the stop box's text, or none
    } cases[] = {
        {SUCCESS_SUCCESS, nullptr},
        {MAPI_USER_ABORT, nullptr},
        {MAPI_E_FAILURE, "AdWarden was unable to send this message using MAPI.\r\n\r\nYou must perform this "
                         "operation manually."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ::DeleteFileA(m_record.c_str());
        ASSERT_TRUE(mail_recorder::SetSendResult(c.answer));
        std::vector<test::SeenMessageBox> seen;
        {
            // SendLogMail returns only after its message box, if it shows one, is closed, so the
            // answerer has to exist before the call. What it saw is copied out before the block
            // ends it.
            test::MessageBoxAnswerer answerer(IDOK);
            SendLogMail(m_owner);
            seen = answerer.Seen();
        }
        const std::vector<RecordedMail> records = Records();
        ASSERT_EQ(records.size(), 1u);
        const RecordedMail& mail = records[0];
        EXPECT_EQ(mail.route, "mapi");
        EXPECT_EQ(mail.parent, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_owner)));
        EXPECT_EQ(mail.flags, static_cast<ULONG>(MAPI_LOGON_UI | MAPI_DIALOG));
        EXPECT_TRUE(mail.recipients.empty());
        EXPECT_EQ(mail.subject, "AdWarden (tm) log file");
        EXPECT_EQ(mail.body, "The log file attached to this message (WardenLog.txt) was created by AdWarden.\r\n\r\n"
                             "http://www.adwarden.example/\r\n\r\n");
        ASSERT_EQ(mail.attachments.size(), 1u);
        EXPECT_EQ(mail.attachments[0].path, CLogFile::LogFilePath(false));
        EXPECT_EQ(mail.attachments[0].fileName, "WardenLog.txt");
        // MAPI places an attachment at a character position of the body, which must lie within the
        // text. This is the index of the last character, the closing line feed.
        EXPECT_EQ(mail.attachments[0].position, mail.body.size() - 1);
        if (c.told) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, c.told);
            EXPECT_EQ(seen[0].caption, "AdWarden");
        } else {
            EXPECT_TRUE(seen.empty());
        }
    }
    // The last case leaves the recorder refusing mails, so it is set back to accepting them.
    ASSERT_TRUE(mail_recorder::SetSendResult(SUCCESS_SUCCESS));
}

} // namespace
