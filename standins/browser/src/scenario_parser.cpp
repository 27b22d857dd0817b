#include "scenario_parser.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace browser {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

[[noreturn]] void Fail(int line, const std::string& message) { throw ScenarioError(line, message); }

// Bounds of the open options that stand for hostile pages.
constexpr long long kMaxRepeat = 10000;
constexpr long long kMaxAddressLength = 1 << 20;

class LineChecker {
public:
    LineChecker(const Command& command) : m_command(command) {}

    std::size_t Count() const { return m_command.args.size(); }
    const Token& Arg(std::size_t i) const
    {
        if (i >= m_command.args.size())
            Fail(m_command.line, "'" + m_command.verb + "' needs more arguments");
        return m_command.args[i];
    }
    void CountBetween(std::size_t low, std::size_t high) const
    {
        if (Count() < low)
            Fail(m_command.line, "'" + m_command.verb + "' needs more arguments");
        if (Count() > high)
            Fail(m_command.line, "'" + m_command.verb + "' has too many arguments");
    }
    void Number(std::size_t i) const
    {
        long long value = 0;
        if (!ParseNumber(Arg(i).text, value))
            Fail(m_command.line, "'" + Arg(i).text + "' is not a number");
    }
    void Quoted(std::size_t i) const
    {
        if (!Arg(i).quoted)
            Fail(m_command.line, "expected a \"quoted\" text, found '" + Arg(i).text + "'");
    }
    void OneOf(std::size_t i, std::initializer_list<const char*> words) const
    {
        for (const char* word : words)
            if (Arg(i).text == word && !Arg(i).quoted)
                return;
        std::string list;
        for (const char* word : words)
            list += (list.empty() ? "" : "|") + std::string(word);
        Fail(m_command.line, "expected " + list + ", found '" + Arg(i).text + "'");
    }
    void ElementRef(std::size_t i) const
    {
        const std::string& text = Arg(i).text;
        if (text.size() < 2 || text[0] != '#' || Arg(i).quoted)
            Fail(m_command.line, "expected #ID, found '" + text + "'");
    }
    // A picture's name becomes a file name beside the transcript: letters, digits, '-', '_'.
    void PictureName(std::size_t i) const
    {
        Quoted(i);
        const std::string& name = Arg(i).text;
        const bool plain = !name.empty() && name.size() <= 64 &&
                           std::all_of(name.begin(), name.end(), [](unsigned char c) {
                               return std::isalnum(c) || c == '-' || c == '_';
                           });
        if (!plain)
            Fail(m_command.line, "a picture name has letters, digits, '-' and '_' only, found '" + name + "'");
    }
    // `NAME dword N | NAME string "TEXT" | NAME delete` starting at i.
    void ValueSpec(std::size_t i, bool allowDelete) const
    {
        Arg(i);
        if (allowDelete)
            OneOf(i + 1, {"dword", "string", "delete"});
        else
            OneOf(i + 1, {"dword", "string"});
        const std::string& type = Arg(i + 1).text;
        if (type == "delete") {
            CountBetween(i + 2, i + 2);
            return;
        }
        CountBetween(i + 3, i + 3);
        if (type == "dword")
            Number(i + 2);
        else
            Quoted(i + 2);
    }

private:
    const Command& m_command;
};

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

// The toolbar's commands: `toolbar-click ID`, `toolbar-hover ID`, `toolbar-menu ID`, `slider N`.
void CheckToolbarCommand(const Command& command)
{
    LineChecker c(command);
    c.CountBetween(1, 1);
    c.Number(0);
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

void CheckCommand(const Command& command)
{
    LineChecker c(command);
    const std::string& verb = command.verb;
    if (verb == "setting") {
        c.ValueSpec(0, true);
    } else if (verb == "machine-setting") {
        c.ValueSpec(0, true);
    } else if (verb == "reg") {
        c.OneOf(0, {"HKCU", "HKLM", "HKCR"});
        c.Quoted(1);
        c.ValueSpec(2, true);
    } else if (verb == "file") {
        c.CountBetween(2, 2);
        c.Quoted(0);
        c.Quoted(1);
    } else if (verb == "zone") {
        c.CountBetween(2, 2);
        c.Number(1);
    } else if (verb == "cache") {
        c.CountBetween(2, 2);
        c.Number(1);
    } else if (verb == "history") {
        c.CountBetween(1, 1);
    } else if (verb == "cookie") {
        c.CountBetween(1, 2);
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
        for (std::size_t i = 0; i < c.Count(); ++i)
            c.OneOf(i, {"adwarden", "recording"});
    } else if (verb == "toolbar-click" || verb == "toolbar-hover" || verb == "toolbar-menu" || verb == "slider") {
        CheckToolbarCommand(command);
    } else if (verb == "expect") {
        CheckExpect(command);
    } else {
        Fail(command.line, "unknown command '" + verb + "'");
    }
}

// A tag and its attributes, from the tag's token on.
ElementDef ParseElement(const std::vector<Token>& tokens, std::size_t tag, int line)
{
    if (tokens.size() <= tag)
        Fail(line, "'" + tokens[tag - 1].text + "' needs a tag");
    ElementDef element;
    element.tag = Upper(tokens[tag].text);
    for (std::size_t i = tag + 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.equals == std::string::npos || token.equals == 0)
            Fail(line, "expected ATTR=VALUE, found '" + token.text + "'");
        element.attributes.emplace_back(Lower(token.text.substr(0, token.equals)), token.text.substr(token.equals + 1));
    }
    return element;
}

ActionDef ParseAction(const std::vector<Token>& tokens, std::size_t first, int line)
{
    if (first >= tokens.size())
        Fail(line, "'on' needs an action");
    ActionDef action;
    action.line = line;
    const std::string verb = tokens[first].text;
    const std::size_t rest = tokens.size() - first - 1;
    // A dialog's text, and how many times in a row the page raises it.
    auto needDialog = [&](ActionKind kind) {
        if (rest < 1 || rest > 2 || !tokens[first + 1].quoted)
            Fail(line, "'" + verb + "' needs one \"quoted\" text and may take repeat=N");
        action.kind = kind;
        action.text = tokens[first + 1].text;
        if (rest == 2) {
            const Token& option = tokens[first + 2];
            long long number = 0;
            if (option.text.compare(0, 7, "repeat=") != 0 || !ParseNumber(option.text.substr(7), number) ||
                number <= 0 || number > kMaxRepeat)
                Fail(line, "bad dialog option '" + option.text + "'");
            action.repeat = static_cast<int>(number);
        }
    };
    if (verb == "open") {
        action.kind = ActionKind::Open;
        if (rest < 1)
            Fail(line, "'open' needs an address");
        action.text = tokens[first + 1].text;
        // A hostile page's address of any length, without writing it out.
        long long length = 0;
        for (std::size_t i = first + 2; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (token.equals == std::string::npos)
                Fail(line, "expected target=, width=, height=, repeat= or length=, found '" + token.text + "'");
            const std::string name = token.text.substr(0, token.equals);
            const std::string value = token.text.substr(token.equals + 1);
            long long number = 0;
            if (name == "target")
                action.target = value;
            else if ((name == "width" || name == "height") && ParseNumber(value, number) && number > 0)
                (name == "width" ? action.width : action.height) = static_cast<int>(number);
            else if (name == "repeat" && ParseNumber(value, number) && number > 0 && number <= kMaxRepeat)
                action.repeat = static_cast<int>(number);
            else if (name == "length" && ParseNumber(value, number) && number > 0 && number <= kMaxAddressLength)
                length = number;
            else
                Fail(line, "bad open option '" + token.text + "'");
        }
        if (static_cast<std::size_t>(length) > action.text.size())
            action.text.append(static_cast<std::size_t>(length) - action.text.size(), 'x');
    } else if (verb == "alert") {
        needDialog(ActionKind::Alert);
    } else if (verb == "confirm") {
        needDialog(ActionKind::Confirm);
    } else if (verb == "prompt") {
        needDialog(ActionKind::Prompt);
    } else if (verb == "vbmsgbox") {
        needDialog(ActionKind::VbMsgBox);
    } else if (verb == "navigate") {
        if (rest != 1)
            Fail(line, "'navigate' needs one address");
        action.kind = ActionKind::Navigate;
        action.text = tokens[first + 1].text;
    } else if (verb == "show-modal-dialog") {
        if (rest != 1 || !tokens[first + 1].quoted)
            Fail(line, "'show-modal-dialog' needs the dialog's \"quoted\" title");
        action.kind = ActionKind::ModalDialog;
        action.text = tokens[first + 1].text;
    } else if (verb == "script-error") {
        if (rest != 0)
            Fail(line, "'script-error' takes no arguments");
        action.kind = ActionKind::ScriptError;
    } else if (verb == "add-favorite" || verb == "set-home-page" || verb == "activex-warning") {
        // external.AddFavorite(), setHomePage(URL), an object whose control may not run.
        if (rest != (verb == "set-home-page" ? 1 : 0))
            Fail(line, verb == "set-home-page" ? "'set-home-page' needs one address" : "'" + verb + "' takes no arguments");
        action.kind = verb == "add-favorite"    ? ActionKind::AddFavorite
                      : verb == "set-home-page" ? ActionKind::SetHomePage
                                                : ActionKind::UselessWarning;
        if (rest == 1)
            action.text = tokens[first + 1].text;
    } else if (verb == "close" || verb == "fullscreen") {
        if (rest != 0)
            Fail(line, "'" + verb + "' takes no arguments");
        action.kind = verb == "close" ? ActionKind::Close : ActionKind::FullScreen;
    } else if (verb == "resize") {
        long long w = 0, h = 0;
        if (rest != 2 || !ParseNumber(tokens[first + 1].text, w) || !ParseNumber(tokens[first + 2].text, h))
            Fail(line, "'resize' needs a width and a height");
        action.kind = ActionKind::Resize;
        action.width = static_cast<int>(w);
        action.height = static_cast<int>(h);
    } else if (verb == "add") {
        action.kind = ActionKind::AddElement;
        action.element = ParseElement(tokens, first + 1, line);
    } else {
        Fail(line, "unknown action '" + verb + "'");
    }
    return action;
}

PrivacyRecordDef ParsePrivacyRecord(const std::vector<Token>& tokens, int line)
{
    long long flags = 0;
    if (tokens.size() != 3 || !ParseNumber(tokens[2].text, flags) || flags < 0 || flags > 0xFFFFFFFFLL)
        Fail(line, "'privacy' needs an address and its flags");
    return PrivacyRecordDef{tokens[1].text, static_cast<unsigned long>(flags)};
}

HandlerDef ParseHandler(const std::vector<Token>& tokens, int line)
{
    static const std::set<std::string> windowEvents = {"load", "beforeunload", "unload"};
    static const std::set<std::string> elementEvents = {"click", "mousedown", "mouseover"};
    if (tokens.size() < 3)
        Fail(line, "'on' needs an event and an action");
    HandlerDef handler;
    const std::string& event = tokens[1].text;
    std::size_t next = 2;
    const bool interval = event.compare(0, 6, "every=") == 0;
    if (event.compare(0, 6, "timer=") == 0 || interval) {
        long long ms = 0;
        if (!ParseNumber(event.substr(6), ms) || ms < (interval ? 10 : 0))
            Fail(line, "bad timer '" + event + "'");
        handler.event = "timer";
        handler.timerMs = static_cast<int>(ms);
        handler.interval = interval;
    } else if (windowEvents.count(event) || elementEvents.count(event)) {
        handler.event = event;
        if (tokens[2].text.size() > 1 && tokens[2].text[0] == '#' && !tokens[2].quoted) {
            if (!elementEvents.count(event))
                Fail(line, "'" + event + "' is a window event and takes no #ID");
            handler.elementId = tokens[2].text.substr(1);
            next = 3;
        }
    } else {
        Fail(line, "unknown event '" + event + "'");
    }
    handler.action = ParseAction(tokens, next, line);
    return handler;
}

// `repeat=N` on an element line stands for N such elements one after the other (a page
// of very many elements without writing them out).
void AddElements(PageDef& page, const std::vector<Token>& tokens, int line)
{
    ElementDef element = ParseElement(tokens, 1, line);
    long long count = 1;
    auto& attributes = element.attributes;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it->first != "repeat")
            continue;
        if (!ParseNumber(it->second, count) || count < 1 || count > kMaxRepeat)
            Fail(line, "bad repeat '" + it->second + "'");
        attributes.erase(it);
        break;
    }
    page.elements.insert(page.elements.end(), static_cast<std::size_t>(count), element);
}

PageDef ParsePageHeader(const std::vector<Token>& tokens, int line)
{
    if (tokens.size() < 2)
        Fail(line, "'page' needs an address");
    PageDef page;
    page.url = tokens[1].text;
    for (std::size_t i = 2; i < tokens.size(); i += 2) {
        if (i + 1 >= tokens.size())
            Fail(line, "'" + tokens[i].text + "' needs a value");
        if (tokens[i].text == "title" && tokens[i + 1].quoted) {
            page.title = tokens[i + 1].text;
        } else if (tokens[i].text == "delay") {
            long long ms = 0;
            if (!ParseNumber(tokens[i + 1].text, ms) || ms < 0)
                Fail(line, "bad delay '" + tokens[i + 1].text + "'");
            page.delayMs = static_cast<int>(ms);
        } else {
            Fail(line, "expected title \"TITLE\" or delay MS, found '" + tokens[i].text + "'");
        }
    }
    return page;
}

} // namespace

ScenarioError::ScenarioError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line)
{
}

std::string ElementDef::Attribute(const std::string& name) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == name)
            return attribute.second;
    return std::string();
}

bool ElementDef::HasAttribute(const std::string& name) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == name)
            return true;
    return false;
}

bool ParseNumber(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    int base = 10;
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    unsigned long long result = 0;
    for (; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            return false;
        result = result * base + digit;
        if (result > 0xFFFFFFFFull)
            return false;
    }
    value = negative ? -static_cast<long long>(result) : static_cast<long long>(result);
    return true;
}

std::vector<Token> Tokenize(const std::string& line, int lineNumber)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        Token token;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] != '"') {
                if (line[i] == '=' && token.equals == std::string::npos)
                    token.equals = token.text.size();
                token.text += line[i++];
                continue;
            }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                if (i >= line.size())
                    Fail(lineNumber, "a backslash ends the line");
                const char e = line[i++];
                switch (e) {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 'n': token.text += '\n'; break;
                case 'r': token.text += '\r'; break;
                case 't': token.text += '\t'; break;
                default: // any other backslash stands for itself (registry keys, paths)
                    token.text += '\\';
                    token.text += e;
                }
            }
            if (!closed)
                Fail(lineNumber, "unterminated quote");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Scenario ParseScenario(const std::string& text)
{
    Scenario scenario;
    std::istringstream input(text);
    std::string line;
    int number = 0;
    PageDef* page = nullptr;
    int pageLine = 0;
    while (std::getline(input, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::vector<Token> tokens = Tokenize(line, number);
        const std::string verb = tokens[0].quoted ? std::string() : tokens[0].text;
        if (page) {
            if (verb == "element")
                AddElements(*page, tokens, number);
            else if (verb == "on")
                page->handlers.push_back(ParseHandler(tokens, number));
            else if (verb == "privacy")
                page->privacyRecords.push_back(ParsePrivacyRecord(tokens, number));
            else if (verb == "end" && tokens.size() == 1)
                page = nullptr;
            else
                Fail(number, "inside a page only element, on, privacy and end are allowed");
            continue;
        }
        if (verb == "page") {
            PageDef parsed = ParsePageHeader(tokens, number);
            if (scenario.pages.count(parsed.url))
                Fail(number, "page " + parsed.url + " is described twice");
            const std::string url = parsed.url;
            page = &(scenario.pages[url] = std::move(parsed));
            pageLine = number;
            continue;
        }
        if (verb == "style-sheet") {
            if (tokens.size() < 2 || tokens.size() % 2 != 0)
                Fail(number, "'style-sheet' needs an address and then pairs import URL");
            std::vector<std::string> imports;
            for (std::size_t i = 2; i < tokens.size(); i += 2) {
                if (tokens[i].text != "import" || tokens[i].quoted)
                    Fail(number, "expected import URL, found '" + tokens[i].text + "'");
                imports.push_back(tokens[i + 1].text);
            }
            if (!scenario.styleSheets.emplace(tokens[1].text, std::move(imports)).second)
                Fail(number, "style sheet " + tokens[1].text + " is described twice");
            continue;
        }
        if (verb == "element" || verb == "on" || verb == "privacy" || verb == "end")
            Fail(number, "'" + verb + "' outside a page");
        Command command;
        command.line = number;
        command.verb = verb;
        command.args.assign(tokens.begin() + 1, tokens.end());
        command.source = line.substr(first);
        if (verb.empty())
            Fail(number, "a line cannot begin with a quoted text");
        CheckCommand(command);
        scenario.commands.push_back(std::move(command));
    }
    if (page)
        Fail(pageLine, "page " + page->url + " has no 'end'");
    return scenario;
}

} // namespace browser
