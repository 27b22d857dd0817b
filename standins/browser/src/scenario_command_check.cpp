// The argument checks of every command line but `expect`: each verb's count of
// arguments and what each must be.
#include "scenario_line_checker.h"
#include "scenario_parser_parts.h"

namespace browser {

namespace {

// The toolbar's commands: `toolbar-click ID`, `toolbar-hover ID`, `toolbar-menu ID`, `slider N`.
void CheckToolbarCommand(const Command& command)
{
    // The count is checked before the argument is looked at, so the number test has exactly one
    // token to judge.
    LineChecker c(command);
    c.CountBetween(1, 1);
    c.Number(0);
}

} // namespace

// Judges the shape of a line without carrying anything out. The runner later reads arguments by
// position, so a new verb needs a branch here that settles its count and kinds first; a verb
// without one ends in the last branch as unknown.
void CheckCommand(const Command& command)
{
    LineChecker c(command);
    const std::string& verb = command.verb;
    if (verb == "setting" || verb == "machine-setting") {
        c.ValueSpec(0);
    } else if (verb == "reg") {
        c.OneOf(0, {"HKCU", "HKLM", "HKCR"});
        c.Quoted(1);
        // The same check a setting gets, moved two places on because the root and the quoted key
        // come first.
        c.ValueSpec(2);
    } else if (verb == "file") {
        c.CountBetween(2, 2);
        c.Quoted(0);
        c.Quoted(1);
    } else if (verb == "zone") {
        c.CountBetween(2, 2);
        // The first argument is taken as written; the number has to be the second one.
        c.Number(1);
    } else if (verb == "cache") {
        c.CountBetween(2, 2);
        c.Number(1);
    } else if (verb == "history") {
        c.CountBetween(1, 1);
    } else if (verb == "cookie") {
        c.CountBetween(1, 2);
        // The count decides the form: a single argument has to be the word clear, while with two
        // the second has to be quoted and the first is left as it is.
        if (command.args.size() == 1)
            c.OneOf(0, {"clear"});
        else
            c.Quoted(1);
    } else if (verb == "start") {
        c.CountBetween(0, 1);
    } else if (verb == "navigate") {
        c.CountBetween(1, 1);
    } else if (verb == "click" || verb == "hover") {
        c.CountBetween(1, 1);
        c.ElementRef(0);
    } else if (verb == "key") {
        c.CountBetween(2, 2);
        c.OneOf(0, {"ctrl", "shift"});
        c.OneOf(1, {"down", "up"});
    } else if (verb == "window") {
        c.CountBetween(1, 1);
        c.Number(0);
    } else if (verb == "close" || verb == "quit") {
        c.CountBetween(0, 0);
    } else if (verb == "status-bar-click") {
        c.CountBetween(0, 0);
    } else if (verb == "browser-menu") {
        c.CountBetween(1, 1);
        c.OneOf(0, {"add-favorite", "find"});
    } else if (verb == "press" || verb == "tab") {
        c.CountBetween(2, 2);
        c.Quoted(0);
        c.Quoted(1);
    } else if (verb == "wait-for-file") {
        c.CountBetween(3, 3);
        c.Quoted(0);
        c.Quoted(1);
        c.Number(2);
    } else if (verb == "viewer-recorder") {
        c.CountBetween(1, 1);
        c.Quoted(0);
    } else if (verb == "wait-for") {
        c.CountBetween(1, 1);
        c.Quoted(0);
    } else if (verb == "select") {
        c.CountBetween(2, 2);
        c.Quoted(0);
        c.Number(1);
    } else if (verb == "screenshot") {
        c.CountBetween(1, 1);
        c.PictureName(0);
    } else if (verb == "settings") {
        c.CountBetween(1, 1);
        c.Quoted(0);
    } else if (verb == "wait" || verb == "dialog-timeout") {
        c.CountBetween(1, 1);
        c.Number(0);
    } else if (verb == "bands") {
        // There is no count check, so a bare `bands` passes with nothing to loop over, and the
        // names may come in either order.
        for (std::size_t i = 0; i < c.Count(); ++i)
            c.OneOf(i, {"adwarden", "recording"});
    } else if (verb == "toolbar-click" || verb == "toolbar-hover" || verb == "toolbar-menu" || verb == "slider") {
        CheckToolbarCommand(command);
    } else if (verb == "expect") {
        // The expectations differ in shape by their first word, so they have a checker of their
        // own.
        CheckExpect(command);
    } else {
        Fail(command.line, "unknown command '" + verb + "'");
    }
}

} // namespace browser
