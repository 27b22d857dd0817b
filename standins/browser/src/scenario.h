// What a scenario file says, once parsed: the pages the browser serves and the
// commands it carries out in order.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace browser {

struct ElementDef {
    std::string tag; // upper case
    std::vector<std::pair<std::string, std::string>> attributes; // names lower case, in file order

    std::string Attribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
};

enum class ActionKind {
    Open, Alert, Confirm, Prompt, VbMsgBox, AddFavorite, SetHomePage, UselessWarning, ModalDialog, ScriptError,
    Navigate, Close, FullScreen, Resize, AddElement
};

struct ActionDef {
    ActionKind kind = ActionKind::Alert;
    std::string text; // message or address
    std::string target;
    int width = -1;
    int height = -1;
    int repeat = 1; // open, dialogs: how many times the page asks, one after the other
    ElementDef element; // add: what the script puts at the end of the page
    int line = 0;
};

// `on EVENT [#ID] ACTION`: EVENT is "load", "beforeunload", "unload", "click",
// "mousedown", "mouseover" or "timer" (with timerMs; interval: every timerMs, as setInterval).
struct HandlerDef {
    std::string event;
    int timerMs = 0;
    bool interval = false;
    std::string elementId; // empty: the window (load, unload...) or the document (click...)
    ActionDef action;
};

// `privacy URL FLAGS` in a page: a record of the browser's privacy list while the page is
// shown (FLAGS as the browser gives them; 0x1: the address has cookies).
struct PrivacyRecordDef {
    std::string url;
    unsigned long flags = 0;
};

struct PageDef {
    std::string url;
    std::string title;
    int delayMs = 0; // between NavigateComplete2 and the load event
    std::vector<ElementDef> elements;
    std::vector<HandlerDef> handlers;
    std::vector<PrivacyRecordDef> privacyRecords;
};

struct Token {
    std::string text;
    bool quoted = false;        // any part was written in double quotes
    std::size_t equals = std::string::npos; // first '=' outside quotes
};

struct Command {
    int line = 0;
    std::string verb;
    std::vector<Token> args;
    std::string source; // the line as written, for messages
};

struct Scenario {
    std::map<std::string, PageDef> pages; // by address as written
    // `style-sheet URL import URL ...`: the sheets a style sheet imports, by its address;
    // the imports as written, read against the sheet's own address.
    std::map<std::string, std::vector<std::string>> styleSheets;
    std::vector<Command> commands;
};

} // namespace browser
