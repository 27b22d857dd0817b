/*
 * Turns a scenario's page actions into browser behaviour. Run dispatches one action: dialogs go
 * through ShowDialog, new windows through Open, and navigating or closing is handed to the window
 * through RunOn. RunScriptText recognises simple dialog calls in script text, and OfferInstalls
 * raises the install prompts after a page has loaded. Dialogs are modal and may outlast the page,
 * so the document and browser are held by reference while they show.
 */
#include "page_script.h"

#include "browser_window.h"
#include "dom_document.h"
#include "dom_element.h"
#include "script_dialogs.h"
#include "transcript.h"
#include "web_browser.h"
#include "window_registry.h"

#include <regex>

namespace browser {

namespace {

// Gives null when the top-level browser has no window, in which case the dialog is shown without
// an owner.
HWND OwnerOf(CWebBrowser& browser)
{
    CWebBrowser* top = browser.Top();
    return top && top->Window() ? top->Window()->Frame() : nullptr;
}

void ShowDialog(CDocument& document, DialogKind kind, const std::string& text, int repeat)
{
    CWebBrowser* browser = document.Browser();
    if (!browser)
        return;
    winlib::ComPtr<CDocument> keep(&document);
    winlib::ComPtr<CWebBrowser> keepBrowser(browser);
    // The owner is looked up anew for each repeat, since the window may have gone while the
    // previous dialog was up. A repeat of 0 shows nothing.
    for (int i = 0; i < repeat; ++i)
        CScriptDialogs::Show(kind, OwnerOf(*browser), browser->WindowNumber(), text);
}

} // namespace

// The target is tried in a fixed order: reserved names, then a frame under the top browser, then a
// named window, and last a new window. A frame therefore wins over a window of the same name.
void CPageScript::Open(CWebBrowser& requester, const std::string& url, const std::string& target, int width, int height)
{
    winlib::ComPtr<CWebBrowser> keep(&requester);
    CWebBrowser* top = requester.Top();
    if (target == "_self") {
        requester.StartNavigation(url, 0, target);
        return;
    }
    if (target == "_top" || target == "_parent") {
        // A top-level requester has no parent, so "_parent" navigates the requester itself.
        CWebBrowser* destination = target == "_top" ? top : (requester.Parent() ? requester.Parent() : &requester);
        destination->StartNavigation(url, 0, target);
        return;
    }
    if (!target.empty() && target != "_blank") {
        if (CWebBrowser* frame = top->FindFrame(target)) {
            frame->StartNavigation(url, 0, target);
            return;
        }
        // Zero means no window has that name. If the entry is gone by the time Find runs, control
        // falls through to the new window request.
        if (const int number = CWindowRegistry::Instance().FindByName(target)) {
            WindowEntry entry;
            if (CWindowRegistry::Instance().Find(number, entry)) {
                Note("navigate", requester.WindowNumber(), "open " + url + " in window " + std::to_string(number) +
                                                               " named " + target);
                // The address and target are captured as copies because this call's arguments may
                // be gone when the function runs. The window object is fetched from the frame only
                // then, and a frame destroyed meanwhile yields null.
                CBrowserWindow::RunOn(entry.frame, [url, target, frame = entry.frame]() {
                    // Runs on the named window's own thread.
                    if (auto* window = reinterpret_cast<CBrowserWindow*>(::GetWindowLongPtrA(frame, GWLP_USERDATA)))
                        if (window->Browser())
                            window->Browser()->StartNavigation(url, 0, target);
                }, false);
                return;
            }
        }
    }
    // "_blank" is passed on as an empty name, while an unmatched name is kept for the new window.
    requester.RequestNewWindow(url, target == "_blank" ? std::string() : target, width, height, 0);
}

void CPageScript::Run(CDocument& document, const ActionDef& action)
{
    CWebBrowser* browser = document.Browser();
    if (!browser)
        return;
    // Actions such as dialogs and navigation can release the page's browser, so it is held until
    // the action ends.
    winlib::ComPtr<CWebBrowser> keep(browser);
    CWebBrowser* top = browser->Top();
    CBrowserWindow* window = top ? top->Window() : nullptr;
    switch (action.kind) {
    case ActionKind::Open:
        // Counting starts at 1 for the transcript: a repeat of 3 logs "(1 of 3)" to "(3 of 3)",
        // and a single open has no suffix.
        for (int i = 1; i <= action.repeat; ++i) {
            const std::string count = action.repeat > 1 ? " (" + std::to_string(i) + " of " + std::to_string(action.repeat) + ")" : "";
            Note("script", browser->WindowNumber(),
                 "window.open " + action.text + (action.target.empty() ? "" : " target=" + action.target) + count);
            Open(*browser, action.text, action.target, action.width, action.height);
        }
        break;
    case ActionKind::Alert:
        ShowDialog(document, DialogKind::Alert, action.text, action.repeat);
        break;
    case ActionKind::Confirm:
        ShowDialog(document, DialogKind::Confirm, action.text, action.repeat);
        break;
    case ActionKind::Prompt:
        ShowDialog(document, DialogKind::Prompt, action.text, action.repeat);
        break;
    case ActionKind::VbMsgBox:
        ShowDialog(document, DialogKind::VbMsgBox, action.text, action.repeat);
        break;
    case ActionKind::AddFavorite:
        ShowDialog(document, DialogKind::AddFavorite, document.Title(), 1);
        break;
    case ActionKind::SetHomePage:
        ShowDialog(document, DialogKind::HomePage, action.text, 1);
        break;
    case ActionKind::ModalDialog:
        ShowDialog(document, DialogKind::HtmlDialog, action.text, 1);
        break;
    case ActionKind::ScriptError:
        if (window)
            window->ShowScriptErrorIcon();
        ShowDialog(document, DialogKind::ScriptError, std::string(), 1);
        break;
    case ActionKind::UselessWarning:
        ShowDialog(document, DialogKind::UselessWarning, std::string(), 1);
        break;
    case ActionKind::Navigate: {
        Note("script", browser->WindowNumber(), "location = " + action.text);
        const std::string url = action.text;
        // The function captures the reference itself, so the browser stays alive until the
        // navigation starts, and a copy of the address, since action is only borrowed.
        if (window)
            CBrowserWindow::RunOn(window->Frame(), [keep, url]() { keep->StartNavigation(url, 0, std::string()); }, false);
        break;
    }
    case ActionKind::Close:
        Note("script", browser->WindowNumber(), "window.close");
        if (window)
            CBrowserWindow::RunOn(window->Frame(), [window]() { window->ScriptClose(); }, false);
        break;
    case ActionKind::FullScreen:
        Note("script", browser->WindowNumber(), "full screen requested");
        top->EnterFullScreenForPage();
        break;
    case ActionKind::AddElement:
        // The element is added while the message is being built, so dropping this Note would also
        // drop the append.
        Note("script", browser->WindowNumber(), "appendChild " + document.AppendElement(action.element)->Label());
        break;
    case ActionKind::Resize:
        Note("script", browser->WindowNumber(),
             "window.resizeTo " + std::to_string(action.width) + " " + std::to_string(action.height));
        if (window)
            window->ResizePage(action.width, action.height);
        break;
    }
}

void CPageScript::RunScriptText(CDocument& document, const std::string& script)
{
    // Matches one whole call with a single quoted text: " alert('Hi'); " yields alert and Hi. The
    // text may hold neither kind of quote, so alert("it's") does not match and is only logged.
    // Names are case-sensitive.
    static const std::regex call("^\\s*(alert|confirm|prompt)\\s*\\(\\s*['\"]([^'\"]*)['\"]\\s*\\)\\s*;?\\s*$");
    std::smatch match;
    if (!std::regex_match(script, match, call)) {
        Note("script", document.Browser() ? document.Browser()->WindowNumber() : 0, "script ran: " + script);
        return;
    }
    const std::string function = match[1].str();
    // The pattern admits three names, so what is neither alert nor confirm must be prompt.
    ShowDialog(document, function == "alert" ? DialogKind::Alert : function == "confirm" ? DialogKind::Confirm : DialogKind::Prompt,
               match[2].str(), 1);
}

void CPageScript::OfferInstalls(CDocument& document)
{
    CWebBrowser* browser = document.Browser();
    if (!browser)
        return;
    winlib::ComPtr<CDocument> keep(&document);
    winlib::ComPtr<CWebBrowser> keepBrowser(browser);
    // The dialogs run modally: the page may go meanwhile, so its elements are copied first.
    std::vector<winlib::ComPtr<CElement>> wanting;
    for (const auto& element : document.Elements()) {
        if (element->WantsInstall())
            wanting.push_back(element);
    }
    for (const auto& element : wanting) {
        // An earlier dialog may have seen the page close, so the remaining offers are dropped.
        if (document.IsClosed())
            return;
        const std::string publisher = element->Attribute("publisher");
        const std::string codeBase = element->Attribute("codebase");
        // The code base is the address reported; the code attribute stands in when it is empty.
        const std::string address = codeBase.empty() ? element->Attribute("code") : codeBase;
        // Any result other than IDYES, including a dismissed dialog, counts as a refusal. The
        // answer only changes what the transcript says; nothing is fetched or installed here.
        const int answer = CScriptDialogs::Show(DialogKind::SecurityWarning, OwnerOf(*browser),
                                                browser->WindowNumber(), publisher, element->Attribute("program"));
        Note("dialog", browser->WindowNumber(),
             "security-warning " + publisher + " answered " + (answer == IDYES ? "Yes" : "No"));
        Note("dialog", browser->WindowNumber(), "download " + address + (answer == IDYES ? " installed" : " refused"));
    }
}

} // namespace browser
