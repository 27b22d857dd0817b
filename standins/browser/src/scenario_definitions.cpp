// The lines that describe what the browser serves: a page with its elements, its
// script's handlers and its privacy records, and the imports of a style sheet.
#include "scenario_parser_parts.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace browser {

namespace {

std::string Lower(std::string text)
{
    // The character goes in as unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Bounds of the open options that stand for hostile pages.
constexpr long long kMaxRepeat = 10000;
// 1 << 20 is 1048576 characters, the longest address that length= may ask for.
constexpr long long kMaxAddressLength = 1 << 20;

// A tag and its attributes, from the tag's token on.
ElementDef ParseElement(const std::vector<Token>& tokens, std::size_t tag, int line)
{
    // The message names the word before the tag, so the tag's index must be at least 1. For `on
    // load add` there are 3 tokens and the tag would be at 3, which gives "'add' needs a tag". The
    // code below reads tokens[tag], so it counts on Fail not coming back.
    if (tokens.size() <= tag)
        Fail(line, "'" + tokens[tag - 1].text + "' needs a tag");
    ElementDef element;
    element.tag = Upper(tokens[tag].text);
    for (std::size_t i = tag + 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // The position is that of the first '=' outside quotes, so a token whose only '=' is
        // quoted is refused, and so is one that starts with '=' and has no name.
        if (token.equals == std::string::npos || token.equals == 0)
            Fail(line, "expected ATTR=VALUE, found '" + token.text + "'");
        // Lowering the name alone lets lookups compare exactly while the value keeps its case:
        // HREF=Page.htm becomes href with Page.htm. Nothing after the '=' gives an empty value.
        element.attributes.emplace_back(Lower(token.text.substr(0, token.equals)), token.text.substr(token.equals + 1));
    }
    return element;
}

// Turns the tokens from the action's verb onward into one action. The verb's index varies, since
// an #ID may stand before it, so everything here is counted from `first`.
ActionDef ParseAction(const std::vector<Token>& tokens, std::size_t first, int line)
{
    if (first >= tokens.size())
        Fail(line, "'on' needs an action");
    ActionDef action;
    action.line = line;
    const std::string verb = tokens[first].text;
    // How many tokens follow the verb. In `on click #buy open URL width=300` there are 6 tokens
    // and the verb is at 3, so 2 follow.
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
            // The 7 is the length of "repeat=", so repeat=3 leaves "3" to be parsed. The range 1
            // to 10000 is checked before the value is narrowed to int, so nothing is lost there.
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
        // Options may come in any order, and one given twice keeps its last value.
        for (std::size_t i = first + 2; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (token.equals == std::string::npos)
                Fail(line, "expected target=, width=, height=, repeat= or length=, found '" + token.text + "'");
            const std::string name = token.text.substr(0, token.equals);
            const std::string value = token.text.substr(token.equals + 1);
            // Starts at 0 for each option. The conditions below join the name with its range, so a
            // known name with a bad value, such as width=0, falls through to the same failure as
            // an unknown name.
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
        // Pads after the loop, so length= works wherever it stands among the options. It lengthens
        // and does not cut: an address of 20 characters with length=50 gets 30 x's, with length=10
        // it stays as written. Without the option the length is 0 and nothing is added.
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
        // The count check above lets one argument through for set-home-page alone, so this is that
        // verb's address.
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
        // The rest of the line is read as an element line is, but repeat= has no special meaning
        // here and stays an ordinary attribute.
        action.element = ParseElement(tokens, first + 1, line);
    } else {
        Fail(line, "unknown action '" + verb + "'");
    }
    return action;
}

} // namespace

std::string ElementDef::Attribute(const std::string& name) const
{
    // The first of several attributes with the same name wins. The names were lowered when parsed,
    // so ask in lower case. A missing attribute and an empty one both give an empty string;
    // HasAttribute tells them apart.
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

PageDef ParsePageHeader(const std::vector<Token>& tokens, int line)
{
    if (tokens.size() < 2)
        Fail(line, "'page' needs an address");
    PageDef page;
    page.url = tokens[1].text;
    // After the address the tokens come in pairs of name and value, hence the steps of two. Both
    // pairs are optional and may come in either order; without them the title stays empty and the
    // delay 0.
    for (std::size_t i = 2; i < tokens.size(); i += 2) {
        if (i + 1 >= tokens.size())
            Fail(line, "'" + tokens[i].text + "' needs a value");
        // An unquoted title does not match here and ends in the last branch, whose message shows
        // the quoted form.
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

// `repeat=N` on an element line stands for N such elements one after the other (a page
// of very many elements without writing them out).
void AddElements(PageDef& page, const std::vector<Token>& tokens, int line)
{
    ElementDef element = ParseElement(tokens, 1, line);
    long long count = 1;
    auto& attributes = element.attributes;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        // The name is already lower case, so REPEAT=3 is found as well.
        if (it->first != "repeat")
            continue;
        if (!ParseNumber(it->second, count) || count < 1 || count > kMaxRepeat)
            Fail(line, "bad repeat '" + it->second + "'");
        // The attribute is taken off before the copies are made, so the page's elements do not
        // carry it. Erasing makes the iterator invalid, so the loop has to end here; a second
        // repeat= would stay as an attribute.
        attributes.erase(it);
        break;
    }
    page.elements.insert(page.elements.end(), static_cast<std::size_t>(count), element);
}

// Reads the event, then an optional #ID, and hands the remaining tokens to ParseAction. The two
// sets decide which events may name an element.
HandlerDef ParseHandler(const std::vector<Token>& tokens, int line)
{
    static const std::set<std::string> windowEvents = {"load", "beforeunload", "unload"};
    static const std::set<std::string> elementEvents = {"click", "mousedown", "mouseover"};
    if (tokens.size() < 3)
        Fail(line, "'on' needs an event and an action");
    HandlerDef handler;
    const std::string& event = tokens[1].text;
    std::size_t next = 2;
    // "every=" and "timer=" are both six characters long, so one substr(6) below serves both.
    // every=500 becomes the event "timer" with timerMs 500 and interval set.
    const bool interval = event.compare(0, 6, "every=") == 0;
    if (event.compare(0, 6, "timer=") == 0 || interval) {
        long long ms = 0;
        // A single timer may fire after 0 ms, while a repeating one needs at least 10 ms between
        // rounds.
        if (!ParseNumber(event.substr(6), ms) || ms < (interval ? 10 : 0))
            Fail(line, "bad timer '" + event + "'");
        handler.event = "timer";
        handler.timerMs = static_cast<int>(ms);
        handler.interval = interval;
    } else if (windowEvents.count(event) || elementEvents.count(event)) {
        handler.event = event;
        // A lone '#' or a quoted "#buy" is not taken as an ID; it stays where the action is
        // expected and fails there as an unknown one. `on click #buy` with nothing after it passes
        // here, and ParseAction then reports the missing action.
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

PrivacyRecordDef ParsePrivacyRecord(const std::vector<Token>& tokens, int line)
{
    long long flags = 0;
    // The size is tested first, so tokens[2] exists when it is parsed. The upper bound is the
    // largest value a 32-bit unsigned long holds, as on Windows, so the cast below keeps the flags
    // whole.
    if (tokens.size() != 3 || !ParseNumber(tokens[2].text, flags) || flags < 0 || flags > 0xFFFFFFFFLL)
        Fail(line, "'privacy' needs an address and its flags");
    return PrivacyRecordDef{tokens[1].text, static_cast<unsigned long>(flags)};
}

std::pair<std::string, std::vector<std::string>> ParseStyleSheet(const std::vector<Token>& tokens, int line)
{
    // The verb and the address make two tokens and each import adds two, so a valid count is even
    // and tokens[i + 1] below exists. Two tokens alone describe a sheet without imports; two
    // imports make six.
    if (tokens.size() < 2 || tokens.size() % 2 != 0)
        Fail(line, "'style-sheet' needs an address and then pairs import URL");
    std::vector<std::string> imports;
    for (std::size_t i = 2; i < tokens.size(); i += 2) {
        if (tokens[i].text != "import" || tokens[i].quoted)
            Fail(line, "expected import URL, found '" + tokens[i].text + "'");
        imports.push_back(tokens[i + 1].text);
    }
    return {tokens[1].text, std::move(imports)};
}

} // namespace browser
