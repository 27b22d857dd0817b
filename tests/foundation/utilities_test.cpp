/*
 * Covers path joining, text and class-name helpers, file checks and replacement, and window
 * functions for radio groups, pumping, repainting and a modal notice. The pure functions run
 * through small tables, while the file tests use fixed names in the temp folder and clean up after
 * themselves. Window tests mostly create windows on the test's own thread and read the recording
 * log or the window state. Cases that would block or leave a quit request behind run on a separate
 * thread.
 */
#include "foundation/utilities.h"

#include "foundation/data_folder.h"
#include "foundation/file_replace.h"
#include "support/recording_window.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(JoinPath, AddsABackslashOnlyWhenTheFolderLacksASeparator)
{
    // A forward slash counts as a separator too and is kept. An empty folder has no separator, so
    // "x" becomes "\x", and an empty name leaves "C:\" as it is.
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\data", "Allow.npp", "C:\\data\\Allow.npp"},
        {"C:\\data\\", "Allow.npp", "C:\\data\\Allow.npp"},
        {"C:/data/", "Allow.npp", "C:/data/Allow.npp"},
        {"", "x", "\\x"},
        {"C:\\", "", "C:\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

TEST(ReplaceChar, ReplacesEveryOccurrenceInPlace)
{
    std::string text = "a/b//c/";
    ReplaceChar(text, '/', '\\');
    // Neighbouring slashes are replaced one by one and not merged, so "b//c" keeps two separators.
    EXPECT_EQ(text, "a\\b\\\\c\\");
    std::string none = "abc";
    ReplaceChar(none, 'x', 'y');
    EXPECT_EQ(none, "abc");
}

TEST(IsRichEditClass, KnowsTheThreeRichEditClassesInAnyCase)
{
    for (const char* name : {"RichEdit20A", "richedit20w", "RICHEDIT", "RichEdit"})
        EXPECT_TRUE(IsRichEditClass(name)) << name;
    // Near misses must fail: a newer class, a name without its A or W ending, an empty name and
    // null. The cast gives the list a single element type, which a bare nullptr would prevent.
    for (const char* name : {"Edit", "RichEdit50W", "RichEdit20", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(IsRichEditClass(name)) << (name ? name : "null");
}

TEST(FileExists, TrueOnlyForAnExistingReadableFile)
{
    char folder[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    const std::string path = JoinPath(folder, "adw_file_exists_test.txt");
    ::DeleteFileA(path.c_str());
    EXPECT_FALSE(FileExists(path));
    // A share mode of 0 locks out every other open until the handle is closed, so the same file is
    // first reported as absent and then as present.
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FileExists(path)) << "held without read sharing";
    ::CloseHandle(file);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(folder)) << "a folder is no file";
    ::DeleteFileA(path.c_str());
}

namespace {

void WriteWhole(const std::string& path, const std::string& text)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Returns a marker text when the file cannot be opened, so that a missing file can be compared
// like any content. It reads at most 256 bytes, plenty for the three-letter texts used here.
std::string ReadWhole(const std::string& path)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[256];
    DWORD read = 0;
    ::ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
    ::CloseHandle(file);
    return std::string(buffer, read);
}

// Where the system has no replacing move (the 95 family), and where it is a stub.
BOOL WINAPI NotImplementedMove(LPCSTR, LPCSTR, DWORD)
{
    ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    // The error code set just before gives the caller a way to tell a stub from a real move that
    // failed.
    return FALSE;
}

} // namespace

TEST(MoveFileReplacing, ReplacesTheTargetWithOrWithoutTheSystemsReplacingMove)
{
    char folder[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    const std::string from = JoinPath(folder, "adw_replace_new.txt");
    const std::string to = JoinPath(folder, "adw_replace_old.txt");
    // The move function is passed in, so the fallback for systems without it can be tested on one
    // that has it.
    const struct {
        const char* way;
        MoveFileExFunction move;
    } ways[] = {{"MoveFileExA", &::MoveFileExA}, {"no replacing move", nullptr}, {"a stub", &NotImplementedMove}};
    for (const auto& way : ways) {
        // Both files are written anew for each way, because the previous round left "new" in the
        // target and no source.
        WriteWhole(to, "old");
        WriteWhole(from, "new");
        EXPECT_TRUE(MoveFileReplacingWith(way.move, from, to, 0)) << way.way;
        EXPECT_EQ(ReadWhole(to), "new") << way.way;
        EXPECT_EQ(ReadWhole(from), "(missing)") << way.way;
        // Nothing to move: the old file stays.
        EXPECT_FALSE(MoveFileReplacingWith(way.move, from, to, 0)) << way.way;
        // A fallback that deleted the target before finding out that there is no source would lose
        // the old file here.
        EXPECT_EQ(ReadWhole(to), "new") << way.way;
    }
    ::DeleteFileA(to.c_str());
}

TEST(RadioGroupIndex, PositionOfTheLastCheckedButton)
{
    const HWND dialog = test::CreateRecordingWindow("AdwTestDialog", nullptr, WS_OVERLAPPED);
    // Plain radio buttons do not clear one another when checked from code, which lets the table
    // check two at once. For a child window the menu argument carries the control id.
    for (int id = 100; id <= 103; ++id)
        ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_RADIOBUTTON, 0, 0, 10, 10, dialog,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // The result counts from the first id: with 101 and 103 checked, 100..103 gives 3, but
    // 100..102 sees only 101 and gives 1. Nothing checked, or a range whose first id is above its
    // last, gives -1.
    const struct {
        std::vector<int> checked;
        int first;
        int last;
        int expected;
    } cases[] = {
        {{}, 100, 103, -1},     {{100}, 100, 103, 0}, {{102}, 100, 103, 2},
        {{101, 103}, 100, 103, 3}, {{101, 103}, 100, 102, 1}, {{102}, 101, 103, 1},
        {{102}, 103, 100, -1},
    };
    for (const auto& c : cases) {
        // Clears all four buttons, or checks from the previous row would count in this one.
        for (int id = 100; id <= 103; ++id)
            ::CheckDlgButton(dialog, id, BST_UNCHECKED);
        for (int id : c.checked)
            ::CheckDlgButton(dialog, id, BST_CHECKED);
        EXPECT_EQ(RadioGroupIndex(dialog, c.first, c.last), c.expected) << c.first << ".." << c.last;
    }
    ::DestroyWindow(dialog);
}

TEST(PumpAndSleep, DispatchesWhatIsWaiting)
{
    test::ClearReceived();
    const HWND window = test::CreateRecordingWindow("AdwTestPump", nullptr, WS_OVERLAPPED);
    // Posted messages only wait in this thread's queue; the window procedure sees them when
    // something pumps. A single call with no sleep time must deliver both.
    ASSERT_TRUE(::PostMessageA(window, test::kMarkerMessage, 1, 0));
    ASSERT_TRUE(::PostMessageA(window, test::kMarkerMessage, 2, 0));
    PumpAndSleep(0);
    EXPECT_EQ(test::ReceivedBy(window, test::kMarkerMessage).size(), 2u);
    ::DestroyWindow(window);
}

// A window destroyed while the add-on pumps posts the thread's quit request: the pump
// must leave it for the thread's own loop.
TEST(PumpAndSleep, LeavesAQuitRequestForTheThreadsLoop)
{
    // The quit request belongs to a thread's queue, so a separate thread keeps it away from the
    // one running the tests.
    std::thread worker([] {
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue
        ::PostQuitMessage(7);
        PumpAndSleep(0);
        // The filter picks out only the quit message, whose wParam carries the exit code given to
        // PostQuitMessage.
        const bool left = ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_TRUE(left);
        EXPECT_EQ(msg.wParam, 7u);
    });
    worker.join();
}

TEST(RedrawWindowTree, LeavesNoWindowOfTheTreeUnpainted)
{
    const HWND top = test::CreateRecordingWindow("AdwTestPaint", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = test::CreateRecordingWindow("AdwTestPaint", top, WS_CHILD | WS_VISIBLE);
    const HWND grandchild = test::CreateRecordingWindow("AdwTestPaint", child, WS_CHILD | WS_VISIBLE);
    const HWND sibling = test::CreateRecordingWindow("AdwTestPaint", top, WS_CHILD | WS_VISIBLE);
    // Handles the paint messages caused by creating the windows, so that the update regions
    // checked below come from the RedrawWindow call.
    PumpAndSleep(0);
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // Each window must really have something to paint, or the checks after the call would pass
    // without proving anything.
    for (HWND window : {top, child, grandchild, sibling})
        ASSERT_TRUE(::GetUpdateRect(window, nullptr, FALSE));

    // Nothing is pumped between this call and the checks, so the painting has to be complete when
    // it returns.
    RedrawWindowTree(top);
    for (HWND window : {top, child, grandchild, sibling})
        EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));
    ::DestroyWindow(top);
}

// The box runs modal on its own thread; this thread finds it, reads it and closes it.
TEST(ShowNotAuthorized, ShowsTheNoticeWithTheProductCaptionOwnedByTheWindow)
{
    // Both values are written on the box thread and read here, hence atomics. The owner is stored
    // before the thread id, so it is already set when the search finds a box on that thread.
    std::atomic<DWORD> threadId{0};
    std::atomic<HWND> owner{nullptr};
    std::thread boxThread([&] {
        const HWND window = test::CreateRecordingWindow("AdwTestOwner", nullptr, WS_OVERLAPPEDWINDOW);
        owner = window;
        threadId = ::GetCurrentThreadId();
        // Blocks until the box is closed, which the test thread does at the end.
        ShowNotAuthorized(window);
        ::DestroyWindow(window);
    });
    HWND box = nullptr;
    // Looks up to 200 times at 50 ms intervals, about 10 seconds in all, because the box appears
    // at some point after the thread starts.
    for (int attempt = 0; attempt < 200 && !box; ++attempt) {
        ::Sleep(50);
        ::EnumThreadWindows(
            threadId,
            [](HWND window, LPARAM found) {
                char className[32];
                // "#32770" is the system's dialog class, which message boxes use. The check passes
                // over the owner window, which is on the same thread.
                if (::GetClassNameA(window, className, sizeof className) && lstrcmpA(className, "#32770") == 0) {
                    *reinterpret_cast<HWND*>(found) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&box));
    }
    if (!box) {
        // Joining would wait for a box nobody closes, and destroying a thread object that is still
        // joinable ends the program.
        boxThread.detach();
        FAIL() << "no message box appeared";
    }
    char caption[64] = "";
    ::GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "AdWarden");
    EXPECT_EQ(::GetWindow(box, GW_OWNER), owner.load());
    std::string texts;
    // The texts of all the box's children are gathered with separators, so the check does not
    // depend on which child holds the message or on their order.
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = "";
        ::GetWindowTextA(child, text, sizeof text);
        texts += text;
        texts += '|';
    }
    EXPECT_NE(texts.find("You are not authorized to change this setting."), std::string::npos) << texts;
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    boxThread.join();
}

TEST(DataFolder, IsAdwardenUnderTheApplicationDataFolderAndExists)
{
    char appData[MAX_PATH] = "";
    ASSERT_TRUE(::SHGetSpecialFolderPathA(nullptr, appData, CSIDL_APPDATA, FALSE));
    const std::string folder = GetDataFolder();
    // The folder comes back with a trailing backslash, which JoinPath does not add, so the test
    // appends it.
    EXPECT_EQ(folder, JoinPath(appData, "Adwarden") + "\\");
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(DataFolder, ModuleFolderHoldsThisProgram)
{
    char self[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    const std::string folder = GetModuleFolder();
    // This has to stop the test, because calling back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // A reverse search limited to position 0 finds the folder only at the very start, which makes
    // it a prefix test.
    EXPECT_EQ(std::string(self).rfind(folder, 0), 0u);
    // No further backslash may follow, so the folder is the program's direct parent. For
    // "C:\t\x.exe" the folder "C:\t\" passes, while "C:\" would fail at the backslash after "t".
    EXPECT_EQ(std::string(self).find('\\', folder.size()), std::string::npos);
}

} // namespace
