/*
 * Carries out a parsed scenario one command after another on real windows, counting the checks
 * that held and the commands that failed. Run passes each command to Execute, which branches on
 * the verb and reads arguments by position without testing them, so the parser's checks must have
 * come first. m_current is the number of the window that commands act on; `start` and `window` set
 * it. Fail records a failure and returns, so a branch must itself skip the rest of its work.
 * Actions on a window mostly end in Settle, so the next command meets a quiet browser.
 */
#include "scenario_runner.h"

#include "activity.h"
#include "browser_thread.h"
#include "browsing_traces.h"
#include "environment.h"
#include "page_view.h"
#include "real_input.h"
#include "runner_text.h"
#include "resource.h"
#include "scenario_parser.h"
#include "script_dialogs.h"
#include "settings_snapshot.h"
#include "transcript.h"
#include "viewer_record.h"
#include "web_browser.h"
#include "window_registry.h"
#include "window_search.h"

#include <commctrl.h>

#include <cstdio>

namespace browser {

namespace {

// The failure messages below spell out 20 s, 10 s and 30 s in words, so a change to
// kSettleTimeoutMs, kWaitForMs or kWaitForFileMs needs the matching text changed too.
const DWORD kSettleQuietMs = 150;
const DWORD kSettleTimeoutMs = 20000;
const DWORD kPaintMs = 300;
const DWORD kPressWaitMs = 2000;
const DWORD kWaitForMs = 10000;
const DWORD kWaitForFileMs = 30000;

// A dialog of the system class, or of a class copied from it under a name of its own (the
// add-on's exit question): such a copy keeps the dialog's window bytes.
bool IsDialogWindow(HWND window)
{
    // Sixteen bytes are enough: a longer class name is cut to 15 characters and so cannot equal
    // the six of "#32770". If the call fails, the name stays empty.
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 ||
           ::GetClassLongPtrA(window, GCL_CBWNDEXTRA) >= static_cast<ULONG_PTR>(DLGWINDOWEXTRA);
}

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM lParam)
{
    // Visibility counts because a hidden dialog puts no question to the user.
    if (IsDialogWindow(window) && ::IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(lParam) = true;
        // Returning FALSE ends the enumeration at the first hit. The flag is only ever raised
        // here, so the caller has to start it at false.
        return FALSE;
    }
    return TRUE;
}

// A window that asks something while it closes (the add-on's exit question, say) waits
// for an answer the scenario gives with `press`.
bool ThreadShowsDialog(DWORD thread)
{
    // The answer comes through this flag; the result of EnumThreadWindows is no use, as it is also
    // FALSE when the callback stops early.
    bool found = false;
    ::EnumThreadWindows(thread, FindVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// Returns the number of failures, so 0 means that none was recorded. A failed command does not end
// the loop, and later commands still run.
int CScenarioRunner::Run()
{
    // The mouse stays where the last scenario left it; a new window opening under it would
    // see a hover nobody made, so it starts in the screen's far corner, away from every window.
    SendMouse({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1}, 0);
    for (const Command& command : m_scenario.commands) {
        // Noted before the command runs, so whatever it writes to the transcript follows its own
        // line.
        Note("command", m_current, "line " + std::to_string(command.line) + ": " + command.source);
        Execute(command);
    }
    return m_failed;
}

void CScenarioRunner::Settle()
{
    // Running out of time is noted as an error but not counted in m_failed, and the command
    // carries on.
    if (!CActivity::Settle(kSettleQuietMs, kSettleTimeoutMs))
        Note("error", m_current, "the browser did not settle within 20 s");
}

void CScenarioRunner::Fail(const Command& command, const std::string& why)
{
    Fail(command.line, command.source, why);
}

void CScenarioRunner::Fail(int line, const std::string& source, const std::string& why)
{
    ++m_failed;
    // Zero stands for no failure yet, which works because the parser numbers lines from 1. Later
    // failures leave the first line in place.
    if (!m_firstFailedLine)
        m_firstFailedLine = line;
    Note("expect", m_current, "FAILED line " + std::to_string(line) + ": " + source + " -- " + why);
}


void CScenarioRunner::Pass(const Command& command)
{
    ++m_passed;
    Note("expect", m_current, "held line " + std::to_string(command.line) + ": " + command.source);
}

// On null the failure has already been recorded, so callers just leave and must not call Fail
// again for the same command.
HWND CScenarioRunner::CurrentFrame(const Command& command)
{
    WindowEntry entry;
    if (!m_current || !CWindowRegistry::Instance().Find(m_current, entry) || entry.closed) {
        Fail(command, "there is no open current window");
        return nullptr;
    }
    return entry.frame;
}

void CScenarioRunner::Execute(const Command& command)
{
    const std::string& verb = command.verb;
    const auto& args = command.args;
    if (verb == "setting" || verb == "machine-setting" || verb == "reg") {
        const bool reg = verb == "reg";
        const HKEY root = reg ? CEnvironment::Root(args[0].text) : verb == "setting" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        const std::string key = reg ? args[1].text : CEnvironment::kSettingsKey;
        // Where the value's name stands. `reg HKCU "KEY" NAME dword 1` has the name at 2, the type
        // at 3 and the data at 4; `setting NAME dword 1` has them at 0, 1 and 2.
        const std::size_t at = reg ? 2 : 0;
        const std::string& name = args[at].text;
        const std::string& type = args[at + 1].text;
        bool done;
        if (type == "delete")
            done = CEnvironment::DeleteValue(root, key, name) || true; // absent already is fine
        else if (type == "dword")
            done = CEnvironment::SetDword(root, key, name, static_cast<DWORD>(Number(args[at + 2])));
        else
            done = CEnvironment::SetString(root, key, name, CEnvironment::ExpandPath(args[at + 2].text));
        if (!done)
            Fail(command, "cannot write the registry value");
    } else if (verb == "settings") {
        Note("settings", m_current, args[0].text + ": " + SettingsSnapshot());
    } else if (verb == "file") {
        if (!CEnvironment::WriteTextFile(CEnvironment::ExpandPath(args[0].text), args[1].text))
            Fail(command, "cannot write " + CEnvironment::ExpandPath(args[0].text));
    } else if (verb == "cookie") {
        // With one argument the command clears the cookies, and a count of files left over is the
        // failure; with more it sets one.
        if (args.size() == 1) {
            if (const int left = CEnvironment::ClearCookies())
                Fail(command, std::to_string(left) + " cookie files could not be deleted");
        } else if (!CEnvironment::SetCookie(args[0].text, args[1].text)) {
            Fail(command, "cannot set the cookie");
        }
    } else if (verb == "viewer-recorder") {
        UseViewerRecorder(command);
    } else if (verb == "zone") {
        std::string error;
        if (!CEnvironment::MapZone(args[0].text, static_cast<DWORD>(Number(args[1])), error))
            Fail(command, error);
    } else if (verb == "cache" || verb == "history") {
        std::string error;
        const bool done = verb == "cache" ? AddCachedFile(args[0].text, static_cast<DWORD>(Number(args[1])), error)
                                          : AddHistory(args[0].text, error);
        if (!done)
            Fail(command, error);
    } else if (verb == "bands") {
        // Carried out before the first command (see main).
    } else if (verb == "dialog-timeout") {
        CScriptDialogs::SetTimeout(static_cast<DWORD>(Number(args[0])));
    } else if (verb == "start") {
        WindowOptions options;
        options.url = args.empty() ? std::string() : args[0].text;
        // A failed start leaves m_current at 0, so the commands after it that need a window fail
        // in CurrentFrame instead of acting on the previous window.
        m_current = CBrowserThread::Open(options);
        if (!m_current)
            Fail(command, "the browser window could not be created");
        Settle();
    } else if (verb == "navigate") {
        if (HWND frame = CurrentFrame(command)) {
            const std::string url = args[0].text;
            // frame and url are captured by value, so the function owns what it uses. It looks the
            // window object up from the frame when it runs and tests both the object and its
            // browser, as either may be missing.
            CBrowserWindow::RunOn(frame, [frame, url]() {
                if (auto* window = reinterpret_cast<CBrowserWindow*>(::GetWindowLongPtrA(frame, GWLP_USERDATA)))
                    if (window->Browser())
                        window->Browser()->StartNavigation(url, 0, std::string());
            }, true);
            Settle();
        }
    } else if (verb == "click" || verb == "hover") {
        Click(command, verb == "click");
    } else if (verb == "key") {
        // Keys go to the window in front, as the user's would.
        WindowEntry entry;
        // The frame is raised only when another window is in front. Without an open current window
        // the key is still sent, to whatever has the focus.
        if (m_current && CWindowRegistry::Instance().Find(m_current, entry) && !entry.closed &&
            ::GetForegroundWindow() != entry.frame)
            BringToFront(entry.frame);
        // Anything but ctrl counts as shift here, and anything but down as up.
        HoldModifier(args[0].text == "ctrl" ? VK_CONTROL : VK_SHIFT, args[1].text == "down");
        ::Sleep(50);

    } else if (verb == "window") {
        WindowEntry entry;
        // A closed window can be chosen too, because entry.closed is not looked at; commands that
        // need its frame then fail in CurrentFrame.
        if (!CWindowRegistry::Instance().Find(static_cast<int>(Number(args[0])), entry))
            Fail(command, "there is no window " + args[0].text);
        else
            m_current = entry.number;
    } else if (verb == "close") {
        // CurrentFrame is called for its failure message, since CloseWindow returns silently when
        // the window is unknown or already closed.
        if (CurrentFrame(command))
            CloseWindow(m_current);
    } else if (verb == "status-bar-click") {
        const HWND frame = CurrentFrame(command);
        const HWND statusBar = frame ? ::FindWindowExA(frame, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        // Testing frame first keeps a missing window from being reported twice: CurrentFrame has
        // recorded that failure already.
        if (frame && !statusBar) {
            Fail(command, "the window shows no status bar");
        } else if (statusBar) {
            RECT place{};
            ::GetWindowRect(statusBar, &place);
            BringToFront(frame);
            // Clicks 20 pixels in from the left edge at half height; a bar from top 700 to bottom
            // 722 is hit at 711.
            RealClick(POINT{place.left + 20, (place.top + place.bottom) / 2});
        }
    } else if (verb == "browser-menu") {
        // As the menu item does: a command to the frame, which opens the dialog itself.
        if (const HWND frame = CurrentFrame(command))
            ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(args[0].text == "find" ? IDM_FIND : IDM_ADD_FAVORITE, 0), 0);
    } else if (verb == "press") {
        Press(command);
    } else if (verb == "tab") {
        SelectTab(command);
    } else if (verb == "select") {
        SelectRow(command);
    } else if (verb == "screenshot") {
        Screenshot(command);
    } else if (verb == "wait-for") {
        if (!WaitForWindow(args[0].text, kWaitForMs))
            Fail(command, "no visible window titled " + Quote(args[0].text) + " came within 10 s");
    } else if (verb == "wait-for-file") {
        WaitForFile(command);
    } else if (verb == "wait") {
        ::Sleep(static_cast<DWORD>(Number(args[0])));
    } else if (verb == "quit") {
        // Set once a closing window leaves a dialog up. Its thread cannot end before a later
        // `press` answers, so waiting for the threads would only use up the 20 s; the wait is
        // skipped and quit reports no failure.
        bool asking = false;
        for (const WindowEntry& entry : CWindowRegistry::Instance().All()) {
            if (!entry.closed)
                CloseWindow(entry.number);
            asking = asking || ThreadShowsDialog(entry.thread);
        }
        if (!asking && !CWindowRegistry::Instance().WaitNoThreads(20000))
            Fail(command, "browser threads still running 20 s after quit");
    } else if (verb == "toolbar-click" || verb == "toolbar-hover" || verb == "toolbar-menu" || verb == "slider") {
        ToolbarCommand(command);
    } else if (verb == "expect") {
        // An expectation looks at the state after earlier commands have taken effect, so it waits
        // for quiet first.
        Settle();
        Expect(command);
    }
}

void CScenarioRunner::CloseWindow(int number)
{
    WindowEntry entry;
    if (!CWindowRegistry::Instance().Find(number, entry) || entry.closed)
        return;
    // The close box: the window's thread gets SC_CLOSE as from its system menu.
    ::PostMessageA(entry.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Unsigned subtraction stays right when the tick count wraps after about 49.7 days: from
    // 0xFFFFFFF0 to 0x10 gives 32 ms.
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 20000) {
        // Find fills entry afresh on each round, which is how closed turns true while this loop
        // waits.
        if (CWindowRegistry::Instance().Find(number, entry) && entry.closed)
            break;
        // Tested after closed, so a window that has gone ends the wait normally. With a question
        // up the method returns at once and leaves the answer to the scenario.
        if (ThreadShowsDialog(entry.thread)) {
            Note("window", number, "window " + std::to_string(number) + " asks a question while closing");
            return;
        }
        ::Sleep(20);
    }
    Settle();
}

void CScenarioRunner::Click(const Command& command, bool press)
{
    HWND frame = CurrentFrame(command);
    if (!frame)
        return;
    // Drops the leading '#': `#go` looks for the element go.
    const std::string id = command.args[0].text.substr(1);
    RECT box{};
    bool found = false;
    // found and box are captured by reference, so the function must have finished before RunOn
    // returns; a call that did not wait would write to dead locals.
    CBrowserWindow::RunOn(frame, [&]() {
        auto* window = reinterpret_cast<CBrowserWindow*>(::GetWindowLongPtrA(frame, GWLP_USERDATA));
        if (window && window->Browser() && window->Browser()->View())
            found = CPageView::FindElement(window->Browser()->View(), id.c_str(), box);
    }, true);
    // Stays false when the window object, its browser, the view or the element is missing, so all
    // four give the same message.
    if (!found) {
        Fail(command, "no element #" + id + " is shown in window " + std::to_string(m_current));
        return;
    }
    // Real mouse input goes to whichever window lies on top at that point, so the frame has to be
    // in front before the pointer moves.
    BringToFront(frame);
    const POINT center{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    if (press)
        RealClick(center);
    else
        SendMouse(center, 0);
    ::Sleep(100);
    Settle();
}

// Programs the add-on starts write their records on their own time.
void CScenarioRunner::WaitForFile(const Command& command)
{
    const std::string path = CEnvironment::ExpandPath(command.args[0].text);
    // A minimum, not an exact count: more occurrences end the wait as well. With 0 the file still
    // has to be readable.
    const std::size_t wanted = static_cast<std::size_t>(Number(command.args[2]));
    const DWORD start = ::GetTickCount();
    std::string text;
    // The file is read again on every round, and occurrences are counted only after a successful
    // read. The time is checked inside the loop, so at least one read takes place.
    while (!CEnvironment::ReadTextFile(path, text) || CountOccurrences(text, command.args[1].text) < wanted) {
        if (::GetTickCount() - start > kWaitForFileMs) {
            Fail(command, path + " did not come to hold it " + command.args[2].text + " times within 30 s");
            return;
        }
        ::Sleep(100);
    }
}

void CScenarioRunner::UseViewerRecorder(const Command& command)
{
    // An earlier record is removed first, so its text cannot be mistaken for what this scenario's
    // viewer writes. That the file may not exist is fine, and the result is ignored.
    const std::string record = CEnvironment::ExpandPath(command.args[0].text);
    ::DeleteFileA(record.c_str());
    // The order matters: the setting that names the viewer is written only once the record file
    // has been set.
    if (!viewer_recorder::SetRecordFile(record) ||
        !CEnvironment::SetString(HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "VSProgram", m_paths.viewer))
        Fail(command, "cannot name the viewer recorder as the source viewer");
}

void CScenarioRunner::Press(const Command& command)
{
    const std::string& title = command.args[0].text;
    const std::string& text = command.args[1].text;
    // The dialog may still be on its way after the previous command, so it gets up to 2 s to
    // appear.
    const HWND dialog = WaitForWindow(title, kPressWaitMs);
    if (!dialog) {
        Fail(command, "no visible window titled " + Quote(title));
        return;
    }
    const HWND button = FindButtonIn(dialog, text);
    if (!button) {
        Fail(command, "no button " + Quote(text) + " in " + Quote(title));
        return;
    }
    // Marked before the click, because the click may end the dialog and leave its handle invalid.
    CScriptDialogs::MarkPressedByUser(dialog);
    BringToFront(dialog);
    RECT box{};
    ::GetWindowRect(button, &box);
    RealClick(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    Note("press", m_current, "pressed " + Quote(text) + " in " + Quote(title));
    // A button that ends its dialog: go on once the dialog is gone.
    const DWORD clicked = ::GetTickCount();
    // Ends when the dialog is destroyed or hidden, or after 3 s. A button that leaves its dialog
    // open is therefore no failure, just a longer wait.
    while (::IsWindow(dialog) && ::IsWindowVisible(dialog) && ::GetTickCount() - clicked < 3000)
        ::Sleep(20);
    Settle();
}

void CScenarioRunner::SelectTab(const Command& command)
{
    const std::string& title = command.args[0].text;
    const std::string& caption = command.args[1].text;
    const HWND window = WaitForWindow(title, kPressWaitMs);
    // Looks among the window's direct children only. A missing window and a window without tabs
    // both give null and share one message.
    const HWND tabs = window ? ::FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr) : nullptr;
    if (!tabs) {
        Fail(command, "no visible window titled " + Quote(title) + " with tabs");
        return;
    }
    // The tabs are the browser process's own (the add-on's sheet), so their texts can be
    // read straight into this buffer.
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    int index = -1;
    // Stops at the first match, so of two tabs with the same caption the left one is chosen. The
    // index stays -1 when none matches.
    for (int i = 0; i < count && index < 0; ++i) {
        char text[128] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // At most 127 characters and the closing zero fit, so a longer caption cannot match in
        // full.
        item.cchTextMax = sizeof text;
        if (::SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item)) && caption == text)
            index = i;
    }
    RECT box{};
    // The index is tested first, so the control is never asked for the place of tab -1. The
    // rectangle comes in the control's client coordinates and is mapped to the screen below, where
    // the click needs it.
    if (index < 0 || !::SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&box))) {
        Fail(command, "no tab " + Quote(caption) + " in " + Quote(title));
        return;
    }
    ::MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&box), 2);
    BringToFront(window);
    RealClick(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    const DWORD clicked = ::GetTickCount();
    // The click is handled in the window's own time, so the selection is polled for up to 2 s.
    while (::SendMessageA(tabs, TCM_GETCURSEL, 0, 0) != index && ::GetTickCount() - clicked < kPressWaitMs)
        ::Sleep(20);
    // Asked once more, because the loop ends in the same way whether the tab was selected or the
    // time ran out.
    if (::SendMessageA(tabs, TCM_GETCURSEL, 0, 0) != index) {
        Fail(command, "the tab " + Quote(caption) + " of " + Quote(title) + " did not come to the front");
        return;
    }
    Note("press", m_current, "chose the tab " + Quote(caption) + " in " + Quote(title));
    Settle();
}

void CScenarioRunner::Screenshot(const Command& command)
{
    // Waiting for quiet comes before the pause for painting, so that the pause covers the last
    // changes too.
    Settle();
    // Windows paint when their threads go idle, and Wine hands what they painted to the
    // display shortly after.
    ::Sleep(kPaintMs);
    const std::string& name = command.args[0].text;
    Picture picture;
    std::string error;
    // The folder and the name are joined without a separator, so m_paths.pictures has to end in
    // one: `C:\out\` and `start` give `C:\out\start.png`.
    if (!CScreenshot::Take(m_paths.pictures + name + ".png", picture, error)) {
        Fail(command, "no picture: " + error);
        return;
    }
    Note("picture", m_current, CScreenshot::Describe(picture));
    // Kept under its name beside the file on disk; a later screenshot with the same name takes its
    // place. A failed one returns above and leaves an earlier picture as it was.
    m_pictures[name] = picture;
}

} // namespace browser
