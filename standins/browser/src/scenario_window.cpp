// The scenario commands on a window of the add-on by its title: choosing a row of its list
// with the real mouse, reading the list and whether a button may be pressed. The window
// belongs to this process (the add-on runs in the browser), so the list answers into our
// own buffers.
#include "scenario_runner.h"

#include "real_input.h"
#include "runner_text.h"
#include "transcript.h"
#include "window_search.h"

#include <commctrl.h>

#include <string>

namespace browser {

namespace {

const DWORD kFindMs = 2000;

int RowCount(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

// Reads column 0, cut to what the buffer holds, at most 1023 characters. The buffer starts empty,
// so a row that cannot be read gives an empty string.
std::string FirstCell(HWND list, int row)
{
    char text[1024] = "";
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

} // namespace

// Rows count from 0. The click goes through the real mouse, so the list selects the row and
// notifies its parent just as it does for a user.
void CScenarioRunner::SelectRow(const Command& command)
{
    const std::string& title = command.args[0].text;
    const int row = static_cast<int>(Number(command.args[1]));
    const HWND window = WaitForWindow(title, kFindMs);
    const HWND list = window ? FindListViewIn(window) : nullptr;
    if (!list) {
        Fail(command, "no visible window titled " + Quote(title) + " with a list");
        return;
    }
    // Must come before the rectangle is asked for, as a row that does not exist has no place to
    // click.
    if (row < 0 || row >= RowCount(list)) {
        Fail(command, "the list has " + std::to_string(RowCount(list)) + " rows");
        return;
    }
    RECT box{};
    // LVM_GETITEMRECT reads from left which part of the row is wanted and then overwrites the
    // whole rectangle. The label is chosen because a list without full-row selection does not
    // select on a click beside it.
    box.left = LVIR_LABEL;
    ::SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&box));
    // Four pixels inside the label at mid height: a label from 20,34 to 100,50 is clicked at
    // 24,42, in client coordinates until converted below.
    POINT at{box.left + 4, (box.top + box.bottom) / 2};
    ::ClientToScreen(list, &at);
    BringToFront(window);
    RealClick(at);
    Note("press", m_current, "selected row " + std::to_string(row) + " in " + Quote(title));
    ::Sleep(100);
    Settle();
}

// The first argument picks the subject: "text", "button", or else the list. For the list the third
// argument picks "rows", "selected", or else the text of one row.
void CScenarioRunner::ExpectWindow(const Command& command)
{
    const auto& args = command.args;
    const std::string& title = args[1].text;
    const HWND window = WaitForWindow(title, kFindMs);
    if (!window) {
        Fail(command, "no visible window titled " + Quote(title));
        return;
    }
    if (args[0].text == "text") {
        const std::string texts = StaticTextsOf(window);
        // The wanted text need only occur somewhere in the window's static texts, not equal them.
        if (texts.find(args[2].text) != std::string::npos)
            Pass(command);
        else
            Fail(command, Quote(title) + " shows " + Quote(texts));
        return;
    }
    if (args[0].text == "button") {
        const HWND button = FindButtonIn(window, args[2].text);
        if (!button) {
            Fail(command, "no button " + Quote(args[2].text) + " in " + Quote(title));
            return;
        }
        const std::string state = ::IsWindowEnabled(button) ? "enabled" : "disabled";
        if (state == args[3].text)
            Pass(command);
        else
            Fail(command, "the button is " + state);
        return;
    }
    const HWND list = FindListViewIn(window);
    if (!list) {
        Fail(command, Quote(title) + " has no list");
        return;
    }
    const int count = RowCount(list);
    // The same argument is a count for "rows" and a zero-based row for the other two list forms.
    const int wanted = static_cast<int>(Number(args[3]));
    if (args[2].text == "rows") {
        if (count == wanted)
            Pass(command);
        else
            Fail(command, "the list has " + std::to_string(count) + " rows");
        return;
    }
    if (args[2].text == "selected") {
        // Starting at -1 includes row 0 in the search. The answer is the first selected row, or -1
        // when there is none, so a wanted -1 expects an empty selection.
        const int selected = static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (selected == wanted)
            Pass(command);
        else
            Fail(command, "the selected row is " + std::to_string(selected));
        return;
    }
    // Without this test a missing row would read as an empty string and could match an empty
    // expected text.
    if (wanted < 0 || wanted >= count) {
        Fail(command, "the list has " + std::to_string(count) + " rows");
        return;
    }
    const std::string text = FirstCell(list, wanted);
    if (text == args[4].text)
        Pass(command);
    else
        Fail(command, "the row shows " + Quote(text));
}

} // namespace browser
