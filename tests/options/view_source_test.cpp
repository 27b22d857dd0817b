// "View source for all frames" below the browser: what it makes of addresses, the cache
// look-up and its checks, the viewer started on what was found (the viewer recorder in the
// user's program's place), and the question that comes first.
#include "../privacy/cache_seed.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/settings.h"
#include "options/view_source/cached_source.h"
#include "options/view_source/source_addresses.h"
#include "options/view_source/source_viewer.h"
#include "options/view_source/view_source_query.h"
#include "resources/resource.h"
#include "viewer_record.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <wininet.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string TestFolder()
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Built beside the browser stand-in: BUILD/x64/tests/options/ and BUILD/x64/standins/browser/.
std::string RecorderProgram()
{
    char full[MAX_PATH] = {};
    ::GetFullPathNameA((TestFolder() + "..\\..\\standins\\browser\\viewer_recorder.exe").c_str(), MAX_PATH, full,
                       nullptr);
    return full;
}

std::string TempFile(const char* name, const std::string& content)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// ---- Addresses ----

TEST(SourceAddressTest, SpecialAddressesHaveNoSourceOfTheirOwn)
{
    struct Case {
        const char* address;
        bool special;
    } const cases[] = {
        {"", true},
        {"javascript:void(0)", true},
        {"VBScript:msgbox", true},
        {"View-Source:http://a.example/", true},
        {"http://a.example/", false},
        {"about:blank", false},
        {"ftp://files.example/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.special, IsSpecialSourceAddress(c.address)) << c.address;
}

TEST(SourceAddressTest, ViewableAreWebPagesFilesAndWhatCannotBeTakenApart)
{
    const std::string file = TempFile("viewable.htm", "<html></html>");
    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    struct Case {
        std::string address;
        bool viewable;
    } const cases[] = {
        {"http://a.example/page.html", true},
        {"HTTPS://a.example/", true},
        {"ftp://files.example/pub/", false},
        {"mailto:someone@a.example", false},
        {"about:blank", false},
        {"file:///" + file, true},
        {"file:///C:/no/such/file.htm", true},
        {std::string("file:///") + windows, false}, // a folder
        {"not an address at all", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.viewable, IsViewableSourceAddress(c.address)) << c.address;
}

TEST(SourceAddressTest, BaseAndTheSecondAddressOfAReference)
{
    EXPECT_EQ("http://a.example/dir/", SourceBase("http://a.example:8080/dir/page.html"));
    EXPECT_EQ("https://a.example/", SourceBase("https://a.example/"));
    struct Case {
        const char* reference;
        const char* base;
        const char* retry;
    } const cases[] = {
        {"/scripts/x.js", "http://a.example/dir/", "http://a.example/scripts/x.js"},
        {"x.js", "http://a.example/dir/", "http://a.example/dir/x.js"},
        {"../up.css", "http://a.example/dir/sub/", "http://a.example/dir/up.css"},
        {"x.js", "", ""},
        {"", "http://a.example/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.retry, RetryAddress(c.reference, c.base)) << c.reference << " on " << c.base;
}

TEST(SourceAddressTest, CommandLineQuotesBothAndRefusesWhatWouldBreakOutOfItsQuotes)
{
    EXPECT_EQ("\"notepad.exe\" \"C:\\cache\\a.htm\"", ViewerCommandLine("notepad.exe", "C:\\cache\\a.htm").value_or("?"));
    EXPECT_FALSE(ViewerCommandLine("notepad.exe", "C:\\a\" \"C:\\other.txt"));
    EXPECT_FALSE(ViewerCommandLine("note\"pad.exe", "C:\\a.htm"));
    EXPECT_FALSE(ViewerCommandLine("notepad.exe", "C:\\a\r\n.htm"));
    EXPECT_FALSE(ViewerCommandLine("", "C:\\a.htm"));
    EXPECT_EQ("\"C:\\Program Files\\viewer.exe\"", QuotedProgram("C:\\Program Files\\viewer.exe").value_or("?"));
    EXPECT_FALSE(QuotedProgram(""));
}

TEST(SourceAddressTest, LongAddressesAreCutForTheMessage)
{
    EXPECT_EQ("http://a.example/", AddressForMessage("http://a.example/"));
    const std::string shown = AddressForMessage("http://a.example/" + std::string(100000, 'x'));
    EXPECT_EQ(303u, shown.size());
    EXPECT_EQ("...", shown.substr(300));
}

TEST(CachedSourceTest, OnlyPlainCompletePathsInsideTheCacheFolder)
{
    struct Case {
        const char* path;
        const char* plain;
        bool inside;
    } const cases[] = {
        {"C:\\cache\\ab\\page.htm", "C:\\cache\\ab\\page.htm", true},
        {"c:\\CACHE\\ab\\page.htm", "C:\\cache\\ab\\page.htm", true},
        {"C:\\cache\\..\\windows\\win.ini", "C:\\windows\\win.ini", false},
        {"C:\\cacheX\\page.htm", "C:\\cacheX\\page.htm", false},
        {"C:\\cache\\", "C:\\cache\\", false},
        {"cache\\page.htm", "C:\\work\\cache\\page.htm", false},
        {"\\\\server\\share\\cache\\p.htm", "\\\\server\\share\\cache\\p.htm", false},
        {"C:\\other\\page.htm", "C:\\other\\page.htm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, IsPlainPathInside(c.path, c.plain, "C:\\cache")) << c.path;
    EXPECT_TRUE(IsPlainPathInside("\\\\server\\share\\cache\\p.htm", "\\\\server\\share\\cache\\p.htm",
                                  "\\\\server\\share\\cache\\"));
}

TEST(CachedSourceTest, FindsWhatTheCacheHoldsAndRefusesAnEntryOutsideIt)
{
    test::SeedCachedFile("http://cached-source.example/page.html", 10);
    const std::optional<std::string> file = CachedFileOf("http://cached-source.example/page.html");
    ASSERT_TRUE(file);
    char cache[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetSpecialFolderPathA(nullptr, cache, CSIDL_INTERNET_CACHE, FALSE));
    EXPECT_EQ(0, _strnicmp(file->c_str(), cache, strlen(cache))) << *file;
    EXPECT_FALSE(CachedFileOf("http://cached-source.example/never.html"));
    EXPECT_FALSE(CachedFileOf(""));
    EXPECT_FALSE(CachedFileOf("http://cached-source.example/" + std::string(100000, 'x')));

    // Another program filed a file of its own choosing: the entry stays unused.
    const std::string outside = TempFile("outside-cache.htm", "not the cache's");
    const FILETIME never{};
    if (::CommitUrlCacheEntryA("http://cached-source.example/outside.html", outside.c_str(), never, never,
                               NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr)) {
        EXPECT_FALSE(CachedFileOf("http://cached-source.example/outside.html"));
    }
}

// ---- The viewer ----

class SourceViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_record = TempFile("viewer_record_test.txt", "");
        ::DeleteFileA(m_record.c_str());
        ASSERT_TRUE(viewer_recorder::SetRecordFile(m_record));
    }
    void TearDown() override
    {
        viewer_recorder::SetRecordFile(std::string());
        ::DeleteFileA(m_record.c_str());
    }
    std::vector<std::string> Records() const { return viewer_recorder::ReadRecords(m_record); }

    std::string m_record;
};

TEST_F(SourceViewerTest, OpensTheCachedFileUnderTheAddressOrItsSecondForm)
{
    test::SeedCachedFile("http://viewer.example/dir/page.html", 20);
    test::SeedCachedFile("http://viewer.example/scripts/menu.js", 20);
    test::SeedCachedFile("http://viewer.example/dir/site.css", 20);
    CSourceViewer viewer(RecorderProgram());
    EXPECT_TRUE(viewer.View("http://viewer.example/dir/page.html", std::string()));
    // As written, the cache knows neither; under the server and under the folder it does.
    EXPECT_TRUE(viewer.ViewReference("/scripts/menu.js", "http://viewer.example/dir/"));
    EXPECT_TRUE(viewer.ViewReference("site.css", "http://viewer.example/dir/"));
    // The same file once per run, however often the page names it.
    EXPECT_FALSE(viewer.ViewReference("http://viewer.example/dir/site.css", "http://viewer.example/dir/"));
    // The HTML view has no base: a reference-like address is not retried.
    EXPECT_FALSE(viewer.View("page.html", std::string()));
    EXPECT_FALSE(viewer.ViewReference("missing.js", "http://viewer.example/dir/"));
    const std::vector<std::string> records = Records();
    ASSERT_EQ(3u, records.size());
    EXPECT_NE(std::string::npos, records[0].find("page")) << records[0];
    EXPECT_NE(std::string::npos, records[1].find("menu")) << records[1];
    EXPECT_NE(std::string::npos, records[2].find("site")) << records[2];
    EXPECT_EQ(3, viewer.ViewersStarted());
}

TEST_F(SourceViewerTest, LocalFilesAsTheyAreAndAViewerThatCannotStart)
{
    const std::string file = TempFile("local source.htm", "<!-- local -->\r\n");
    CSourceViewer viewer(RecorderProgram());
    EXPECT_TRUE(viewer.View("file:///" + file, std::string()));
    EXPECT_FALSE(viewer.View("file:///C:/no/such/page.htm", std::string()));
    ASSERT_EQ(1u, Records().size());
    EXPECT_EQ("view " + file + ": <!-- local -->", Records()[0]);

    CSourceViewer gone("C:\\no\\such\\viewer.exe");
    EXPECT_FALSE(gone.View("file:///" + file, std::string()));
    EXPECT_EQ(0, gone.ViewersStarted());
}

// ---- The question ----

HWND FindQuery()
{
    const HWND dialog = test::FindOwnedDialog(nullptr);
    return dialog && ::GetDlgItem(dialog, IDC_VIEW_SOURCE_HTML) ? dialog : nullptr;
}

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

class ViewSourceQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::SetSettingDword(HKEY_CURRENT_USER, "ViewSourcePrefs", 0x305);
        test::SetSettingString(HKEY_CURRENT_USER, "VSProgram", RecorderProgram());
    }

    // Runs the question; answer works on it from another thread.
    static INT_PTR Run(const std::function<void(HWND)>& answer, CViewSourceQuery& query)
    {
        test::ModalWatcher watcher(FindQuery, answer, 10s);
        const INT_PTR result = query.DoModal(nullptr);
        watcher.Join();
        EXPECT_TRUE(watcher.Found());
        return result;
    }
};

TEST_F(ViewSourceQueryTest, ShowsTheStoredChoicesAndCancelStoresNothing)
{
    bool html = false, scripts = true, sheets = false, dontAsk = true;
    std::string program;
    CViewSourceQuery query;
    const INT_PTR result = Run([&](HWND dialog) {
        html = Checked(dialog, IDC_VIEW_SOURCE_HTML);
        scripts = Checked(dialog, IDC_VIEW_SOURCE_SCRIPTS);
        sheets = Checked(dialog, IDC_VIEW_SOURCE_STYLE_SHEETS);
        dontAsk = Checked(dialog, IDC_VIEW_SOURCE_DONT_ASK);
        program = test::WindowText(::GetDlgItem(dialog, IDC_VIEW_SOURCE_PROGRAM));
        ::SendMessageA(::GetDlgItem(dialog, IDC_VIEW_SOURCE_SCRIPTS), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }, query);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(html);
    EXPECT_FALSE(scripts);
    EXPECT_TRUE(sheets);
    EXPECT_FALSE(dontAsk);
    EXPECT_EQ(RecorderProgram(), program);
    EXPECT_EQ(0x305u, ReadSetting(setting::ViewSourcePrefs));
}

TEST_F(ViewSourceQueryTest, OkStoresTheBoxesBesideTheOtherBitsAndAProgramThatStarts)
{
    const std::string other = TempFile("other viewer.exe", "");
    ASSERT_TRUE(::CopyFileA(RecorderProgram().c_str(), other.c_str(), FALSE));
    CViewSourceQuery query;
    const INT_PTR result = Run([&](HWND dialog) {
        ::SendMessageA(::GetDlgItem(dialog, IDC_VIEW_SOURCE_HTML), BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(dialog, IDC_VIEW_SOURCE_SCRIPTS), BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(dialog, IDC_VIEW_SOURCE_DONT_ASK), BM_CLICK, 0, 0);
        ::SetDlgItemTextA(dialog, IDC_VIEW_SOURCE_PROGRAM, ("  " + other + " ").c_str());
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }, query);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0x30Eu, ReadSetting(setting::ViewSourcePrefs));
    EXPECT_EQ(other, ReadSetting(setting::VSProgram));
    EXPECT_FALSE(query.Choices().html);
    EXPECT_TRUE(query.Choices().scripts);
    EXPECT_TRUE(query.Choices().styleSheets);
    EXPECT_EQ(other, query.Choices().program);
    // The check started the program suspended and ended it: it never ran to record a view.
    ::DeleteFileA(other.c_str());
}

TEST_F(ViewSourceQueryTest, AProgramThatCannotStartKeepsTheQuestionWithTheFocusOnItsName)
{
    std::string message;
    bool stayed = false;
    HWND focus = nullptr;
    HWND edit = nullptr;
    CViewSourceQuery query;
    const INT_PTR result = Run([&](HWND dialog) {
        edit = ::GetDlgItem(dialog, IDC_VIEW_SOURCE_PROGRAM);
        ::SetDlgItemTextA(dialog, IDC_VIEW_SOURCE_PROGRAM, "C:\\no\\such\\viewer.exe");
        ::SendMessageA(::GetDlgItem(dialog, IDC_VIEW_SOURCE_DONT_ASK), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        HWND box = nullptr;
        for (int wait = 0; wait < 100 && !box; ++wait) {
            ::Sleep(50);
            const HWND found = test::FindOwnedDialog(dialog);
            box = found && found != dialog ? found : nullptr;
        }
        if (!box)
            return;
        message = test::MessageBoxText(box);
        ::SendMessageA(box, WM_COMMAND, IDOK, 0);
        ::Sleep(200);
        stayed = ::IsWindowVisible(dialog) != FALSE;
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
        focus = info.hwndFocus;
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }, query);
    EXPECT_EQ("Cannot find C:\\no\\such\\viewer.exe. Please check your spelling, or enter a fully qualified path to "
              "the program.",
              message);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(edit, focus);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0x305u, ReadSetting(setting::ViewSourcePrefs));
    EXPECT_EQ(RecorderProgram(), ReadSetting(setting::VSProgram));
}

} // namespace
