// The activity log window against the real log file and settings: what it lists, which
// buttons it offers, how it keeps its selection as the log changes, and what it hands to
// its toolbar. The window runs modeless on the test's thread; message boxes are answered
// from another thread.
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/settings_writers.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "options/log_viewer.h"
#include "options/log_viewer_host.h"
#include "popup/decision/log_file.h"
#include "popup/decision/popup_category.h"
#include "resources/resource.h"
#include "winlib/dialog.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::SetSettingDword;

// Stands in for the toolbar: keeps what the window asked of it and the codes it posted.
class RecordingHost : public LogViewerHost {
public:
    RecordingHost()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &RecordingHost::Proc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LogViewerTestHost";
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowA("LogViewerTestHost", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RecordingHost() { ::DestroyWindow(m_window); }

    void OpenInNewWindow(const std::string& url, const SIZE* extent) override
    {
        opened.push_back(url);
        extents.push_back(extent ? *extent : SIZE{-1, -1});
    }
    void MailLog(HWND) override { ++mails; }
    HWND NotifyWindow() const override { return m_window; }

    std::vector<std::string> opened;
    std::vector<SIZE> extents;
    std::vector<LPARAM> codes;
    int mails = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<RecordingHost*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && message == NotifyMsg()) {
            self->codes.push_back(lParam);
            return 0;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

class LogViewerTest : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        CleanSettingsTest::SetUp();
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        winlib::Dialog::RegisterDialogClass(names::kLogViewerClass);
        ::DeleteFileA(CLogFile::LogFilePath(false).c_str());
        CreateProcessLogFile();
    }
    void TearDown() override
    {
        if (::IsWindow(m_viewer))
            ::DestroyWindow(m_viewer);
        DestroyProcessLogFile();
        ::DeleteFileA(CLogFile::LogFilePath(false).c_str());
        CleanSettingsTest::TearDown();
    }

    void Open()
    {
        m_viewer = CLogViewer::Open(m_host, nullptr);
        ASSERT_NE(m_viewer, nullptr);
        test::PumpMessages();
    }
    HWND Item(int id) const { return ::GetDlgItem(m_viewer, id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    std::string Cell(int row, int column) const
    {
        char text[512] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(Item(IDC_LOG_LIST), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    int Selection() const
    {
        return static_cast<int>(::SendMessageA(Item(IDC_LOG_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    // What the toolbar passes on: the log changed (6), switched on or off (3).
    void Tell(LPARAM code) { ::SendMessageA(m_viewer, NotifyMsg(), 0, code); }
    int RowCount() const { return static_cast<int>(::SendMessageA(Item(IDC_LOG_LIST), LVM_GETITEMCOUNT, 0, 0)); }
    void SelectRow(int row)
    {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(Item(IDC_LOG_LIST), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    void Press(int id) { ::SendMessageA(m_viewer, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // What the list tells its window of a double click on a row's column (the row is
    // selected by the click before it).
    void DoubleClick(int row, int column)
    {
        if (row >= 0)
            SelectRow(row);
        NMITEMACTIVATE activate{};
        activate.hdr.hwndFrom = Item(IDC_LOG_LIST);
        activate.hdr.idFrom = IDC_LOG_LIST;
        activate.hdr.code = NM_DBLCLK;
        activate.iItem = row;
        activate.iSubItem = column;
        ::SendMessageA(m_viewer, WM_NOTIFY, IDC_LOG_LIST, reinterpret_cast<LPARAM>(&activate));
    }
    static void Log(const char* destination, DWORD width = 0, DWORD height = 0)
    {
        ProcessLogFile()->AddEntry(kCategoryAutomatic, "http://origin.example/page.html", destination, width, height);
    }

    RecordingHost m_host;
    HWND m_viewer = nullptr;
};

TEST_F(LogViewerTest, ListsTheLogNewestFirstWithDialogsByName)
{
    Log("http://ads.example/first", 400, 300);
    Log("lumavale-dialog:alert");
    Log("http://ads.example/third");
    SetSettingDword(HKEY_CURRENT_USER, setting::BlockedCount.name, 7);
    Open();

    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "http://ads.example/third");
    EXPECT_EQ(Cell(1, 0), "Script alert");
    EXPECT_EQ(Cell(1, 6), "2");
    EXPECT_EQ(Cell(2, 0), "http://ads.example/first");
    EXPECT_EQ(Cell(2, 1), "http://origin.example/page.html");
    EXPECT_EQ(Cell(2, 2), "Automatic");
    EXPECT_FALSE(Cell(2, 3).empty());
    EXPECT_EQ(Cell(2, 4), "00000400");
    EXPECT_EQ(Cell(2, 5), "00000300");
    EXPECT_EQ(Cell(2, 6), "0");
    char status[200] = {};
    ::GetWindowTextA(Item(IDC_LOG_STATUS), status, sizeof status);
    EXPECT_STREQ(status, "AdWarden has blocked a total of 7 popups.");

    // The list was empty before it was filled: its first row is selected.
    EXPECT_EQ(Selection(), 0);
    // The hidden columns take no room; the visible ones share the list's width.
    RECT client{};
    ::GetClientRect(Item(IDC_LOG_LIST), &client);
    int total = 0;
    for (int column = 0; column < 7; ++column) {
        const int width = static_cast<int>(::SendMessageA(Item(IDC_LOG_LIST), LVM_GETCOLUMNWIDTH, column, 0));
        if (column >= 4) {
            EXPECT_EQ(width, 0) << column;
        }
        total += width;
    }
    EXPECT_EQ(total, client.right - 1);
    EXPECT_EQ(::SendMessageA(Item(IDC_LOG_LIST), LVM_GETCOLUMNWIDTH, 0, 0), client.right * 35 / 100);
}

TEST_F(LogViewerTest, ButtonsFollowSelectionKindAndSettings)
{
    Log("http://ads.example/popup", 400, 300);
    Log("lumavale-dialog:alert");
    Open();

    // Row 0 is the closed dialog: its destination cannot be opened.
    SelectRow(0);
    EXPECT_FALSE(Enabled(IDC_GO_TO_DESTINATION));
    EXPECT_TRUE(Enabled(IDC_GO_TO_SOURCE));
    EXPECT_TRUE(Enabled(IDC_ALLOW_POPUPS));
    Press(IDC_GO_TO_DESTINATION);
    EXPECT_TRUE(m_host.opened.empty());

    SelectRow(1);
    EXPECT_TRUE(Enabled(IDC_GO_TO_DESTINATION));
    Press(IDC_GO_TO_DESTINATION);
    Press(IDC_GO_TO_SOURCE);
    ASSERT_EQ(m_host.opened.size(), 2u);
    EXPECT_EQ(m_host.opened[0], "http://ads.example/popup");
    EXPECT_EQ(m_host.extents[0].cx, 400);
    EXPECT_EQ(m_host.extents[0].cy, 300);
    EXPECT_EQ(m_host.opened[1], "http://origin.example/page.html");
    EXPECT_EQ(m_host.extents[1].cx, -1);

    EXPECT_TRUE(Enabled(IDC_CLEAR_LOG));
    EXPECT_TRUE(Enabled(IDC_EMAIL_LOG));
    Press(IDC_EMAIL_LOG);
    EXPECT_EQ(m_host.mails, 1);

    // Switched off: nothing that acts on the popup, but its page may still be visited.
    SetSettingDword(HKEY_CURRENT_USER, setting::Disabled.name, 1);
    Tell(kNotifyRefreshEnabled);
    EXPECT_FALSE(Enabled(IDC_GO_TO_DESTINATION));
    EXPECT_FALSE(Enabled(IDC_ALLOW_POPUPS));
    EXPECT_TRUE(Enabled(IDC_GO_TO_SOURCE));
    SetSettingDword(HKEY_CURRENT_USER, setting::Disabled.name, 0);

    struct Case {
        DWORD restrictions;
        bool clear, mail, allow;
    };
    const Case cases[] = {
        {0x10, false, true, true},
        {0x400, true, false, true},
        {0x4, true, true, false},
        {0x414, false, false, false},
    };
    for (const Case& c : cases) {
        SetSettingDword(HKEY_LOCAL_MACHINE, setting::Restrictions, c.restrictions);
        Tell(kNotifyRefreshEnabled);
        EXPECT_EQ(Enabled(IDC_CLEAR_LOG), c.clear) << c.restrictions;
        EXPECT_EQ(Enabled(IDC_EMAIL_LOG), c.mail) << c.restrictions;
        EXPECT_EQ(Enabled(IDC_ALLOW_POPUPS), c.allow) << c.restrictions;
    }
    SetSettingDword(HKEY_LOCAL_MACHINE, setting::Restrictions, 0);
}

TEST_F(LogViewerTest, NewSuppressionKeepsTheSelectedRecordSelected)
{
    SetSettingDword(HKEY_CURRENT_USER, setting::LogFileCount.name, 3);
    Log("http://ads.example/1");
    Log("http://ads.example/2");
    Log("http://ads.example/3");
    Open();
    SelectRow(1);
    ASSERT_EQ(Cell(1, 0), "http://ads.example/2");

    // The log is full: the new record pushes out the oldest, and the count stays.
    Log("http://ads.example/4");
    Tell(kNotifyLogChanged);
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "http://ads.example/4");
    ASSERT_EQ(Selection(), 2);
    EXPECT_EQ(Cell(2, 0), "http://ads.example/2");
}

TEST_F(LogViewerTest, ClearAsksAboutTheCounters)
{
    struct Case {
        int answer;
        bool logKept;
        DWORD counts;
    };
    const Case cases[] = {{IDCANCEL, true, 5}, {IDNO, false, 5}, {IDYES, false, 0}};
    for (const Case& c : cases) {
        Log("http://ads.example/popup");
        SetSettingDword(HKEY_CURRENT_USER, setting::BlockedCount.name, 5);
        SetSettingDword(HKEY_CURRENT_USER, setting::AnnoyanceCount.name, 5);
        Open();
        std::vector<test::SeenMessageBox> seen;
        {
            test::MessageBoxAnswerer answerer(c.answer);
            Press(IDC_CLEAR_LOG);
            seen = answerer.Seen();
        }
        ASSERT_EQ(seen.size(), 1u) << c.answer;
        EXPECT_EQ(seen[0].caption, "AdWarden");
        EXPECT_EQ(seen[0].text, "Do you also wish to clear the cumulative popup and annoyance counts?");
        EXPECT_TRUE(seen[0].hasYes && seen[0].hasNo && seen[0].hasCancel);
        std::vector<CLogFileRecord> records;
        ProcessLogFile()->ReadEntries(50, records);
        EXPECT_EQ(!records.empty(), c.logKept) << c.answer;
        EXPECT_EQ(RowCount(), c.logKept ? 1 : 0) << c.answer;
        EXPECT_EQ(Enabled(IDC_CLEAR_LOG), c.logKept) << c.answer;
        EXPECT_EQ(ReadSetting(setting::BlockedCount), c.counts) << c.answer;
        EXPECT_EQ(ReadSetting(setting::AnnoyanceCount), c.counts) << c.answer;
        ::DestroyWindow(m_viewer);
        ProcessLogFile()->Clear();
    }
}

TEST_F(LogViewerTest, DoubleClickOnDestinationOrOriginActsAsItsButton)
{
    Log("lumavale-dialog:alert");
    Log("http://ads.example/popup");
    Open();
    ASSERT_EQ(RowCount(), 2);
    const std::string origin = "http://origin.example/page.html";
    struct Case {
        int row;
        int column;
        std::vector<std::string> opened;
    } cases[] = {
        {0, 0, {"http://ads.example/popup"}},
        {0, 1, {origin}},
        {0, 2, {}},           // the type column has no button
        {1, 0, {}},           // a dialog has no destination to go to
        {1, 1, {origin}},
        {-1, 1, {}},          // below the last row, the selection left as it was
    };
    for (const Case& c : cases) {
        m_host.opened.clear();
        DoubleClick(c.row, c.column);
        EXPECT_EQ(m_host.opened, c.opened) << "row " << c.row << ", column " << c.column;
    }
}

// The browser closes while the user is still in the window's add-site dialog: its toolbar
// destroys the window, the dialog goes with its owner, and the handler that ran the dialog
// returns into an object that is still there.
HWND g_viewerToDestroy = nullptr;

void CALLBACK DestroyViewer(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    ::DestroyWindow(g_viewerToDestroy);
}

TEST_F(LogViewerTest, DestroyedWhileItsAddSiteDialogIsUpEndsCleanly)
{
    Log("http://ads.example/popup");
    Open();
    SelectRow(0);
    g_viewerToDestroy = m_viewer;
    ASSERT_NE(::SetTimer(nullptr, 0, 300, &DestroyViewer), 0u);
    Press(IDC_ALLOW_POPUPS);
    EXPECT_FALSE(::IsWindow(m_viewer));
    test::PumpMessages();
    ASSERT_FALSE(m_host.codes.empty());
    EXPECT_EQ(m_host.codes.back(), kNotifyLogViewerClosed);
}

TEST_F(LogViewerTest, RestrictedClearStaysDisabledWithRecords)
{
    SetSettingDword(HKEY_CURRENT_USER, setting::Restrictions, 16);
    Log("http://ads.example/popup");
    Open();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_FALSE(Enabled(IDC_CLEAR_LOG));
    Log("http://ads.example/another");
    Tell(kNotifyLogChanged);
    EXPECT_FALSE(Enabled(IDC_CLEAR_LOG));
}

TEST_F(LogViewerTest, ClosingAsksTheToolbarAndTellsWhenGone)
{
    Open();
    ::SendMessageA(m_viewer, WM_CLOSE, 0, 0);
    test::PumpMessages();
    EXPECT_TRUE(::IsWindow(m_viewer)) << "the toolbar destroys it, not the window itself";
    ASSERT_EQ(m_host.codes, std::vector<LPARAM>{kNotifyDestroyLogViewer});
    ::DestroyWindow(m_viewer);
    test::PumpMessages();
    EXPECT_EQ(m_host.codes, (std::vector<LPARAM>{kNotifyDestroyLogViewer, kNotifyLogViewerClosed}));
}

} // namespace
