// The argument checks of `expect` lines, by what they expect: windows and dialogs,
// files, the transcript, the registry, the toolbar and menus, a window's controls.
#include "scenario_line_checker.h"
#include "scenario_parser_parts.h"

namespace browser {

namespace {

// `expect reg HKCU|HKLM "KEY" NAME N | "TEXT" | absent`
void CheckExpectReg(const Command& command)
{
    LineChecker c(command);
    c.CountBetween(5, 5);
    c.OneOf(1, {"HKCU", "HKLM"});
    c.Quoted(2);
    if (!command.args[4].quoted && command.args[4].text != "absent")
        c.Number(4);
}

// `expect toolbar ID image N | enabled | disabled | absent` and
// `expect menu ID enabled | greyed | absent | text "T"`.
// `expect menu open | closed`: whether a menu of the browser is up.
void CheckToolbarExpect(const Command& command)
{
    LineChecker c(command);
    if (command.args[0].text == "menu" && command.args.size() == 2 && !command.args[1].quoted &&
        (command.args[1].text == "open" || command.args[1].text == "closed"))
        return;
    c.Number(1);
    const bool toolbar = command.args[0].text == "toolbar";
    if (toolbar)
        c.OneOf(2, {"image", "enabled", "disabled", "absent", "tip"});
    else
        c.OneOf(2, {"enabled", "greyed", "absent", "text"});
    const std::string& state = command.args[2].text;
    if (state == "image") {
        c.CountBetween(4, 4);
        c.Number(3);
    } else if (state == "text" || state == "tip") {
        c.CountBetween(4, 4);
        c.Quoted(3);
    } else {
        c.CountBetween(3, 3);
    }
}

// `... N` or `... setting NAME` from args[first] on: a count and what it must equal.
void CheckWantedCount(const Command& command, std::size_t first)
{
    const LineChecker c(command);
    if (command.args.size() == first + 1) {
        c.Number(first);
        return;
    }
    c.CountBetween(first + 2, first + 2);
    c.OneOf(first, {"setting"});
}

// `expect list "TITLE" rows N | row N "TEXT" | selected N` and
// `expect button "TITLE" "BUTTON" enabled | disabled`: a window's list view and buttons.
void CheckWindowExpect(const Command& command)
{
    LineChecker c(command);
    c.Quoted(1);
    if (command.args[0].text == "text") {
        c.CountBetween(3, 3);
        c.Quoted(2);
        return;
    }
    if (command.args[0].text == "button") {
        c.CountBetween(4, 4);
        c.Quoted(2);
        c.OneOf(3, {"enabled", "disabled"});
        return;
    }
    c.OneOf(2, {"rows", "row", "selected"});
    c.Number(3);
    if (command.args[2].text == "row") {
        c.CountBetween(5, 5);
        c.Quoted(4);
    } else {
        c.CountBetween(4, 4);
    }
}

} // namespace

void CheckExpect(const Command& command)
{
    LineChecker c(command);
    c.OneOf(0, {"windows", "window", "new-window", "dialog", "setting", "file", "no-file", "transcript", "picture",
                "unexpected-call", "reg", "toolbar", "menu", "zone-policy", "list", "button", "text", "cursor", "cache",
                "cookie", "history"});
    const std::string& what = command.args[0].text;
    if (what == "toolbar" || what == "menu") {
        CheckToolbarExpect(command);
    } else if (what == "list" || what == "button" || what == "text") {
        CheckWindowExpect(command);
    } else if (what == "windows") {
        c.CountBetween(2, 2);
        c.Number(1);
    } else if (what == "window") {
        c.CountBetween(3, 3);
        c.Number(1);
        c.OneOf(2, {"visible", "hidden", "closed"});
    } else if (what == "new-window") {
        c.CountBetween(3, 3);
        c.OneOf(2, {"created", "cancelled"});
    } else if (what == "dialog") {
        c.CountBetween(3, 3);
        c.Quoted(1);
        c.OneOf(2, {"closed-by-addon", "shown"});
    } else if (what == "setting") {
        c.CountBetween(3, 3);
        if (!command.args[2].quoted && command.args[2].text != "absent")
            c.Number(2);
    } else if (what == "file") {
        c.Quoted(1);
        c.OneOf(2, {"contains", "lacks", "count"});
        c.Quoted(3);
        if (command.args[2].text == "count")
            CheckWantedCount(command, 4);
        else
            c.CountBetween(4, 4);
    } else if (what == "no-file") {
        c.CountBetween(2, 2);
        c.Quoted(1);
    } else if (what == "unexpected-call") {
        c.CountBetween(2, 2);
        c.Quoted(1);
    } else if (what == "cache" || what == "cookie" || what == "history") {
        c.CountBetween(3, 3);
        c.OneOf(2, {"present", "absent"});
    } else if (what == "reg") {
        CheckExpectReg(command);
    } else if (what == "cursor") {
        c.CountBetween(2, 3);
        if (command.args.size() == 3)
            c.OneOf(1, {"not"});
        c.Number(command.args.size() - 1);
    } else if (what == "zone-policy") {
        c.CountBetween(3, 3);
        c.Number(1);
        c.Number(2);
    } else if (what == "picture") {
        c.CountBetween(4, 4);
        c.PictureName(1);
        c.OneOf(2, {"shows"});
        c.Quoted(3);
    } else { // transcript
        c.OneOf(1, {"contains", "lacks", "sequence", "count"});
        if (command.args[1].text == "count") {
            c.Quoted(2);
            CheckWantedCount(command, 3);
            return;
        }
        c.CountBetween(3, command.args[1].text == "sequence" ? 64 : 3);
        for (std::size_t i = 2; i < command.args.size(); ++i)
            c.Quoted(i);
    }
}

} // namespace browser
