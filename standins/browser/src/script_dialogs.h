// The dialogs a page raises, created on the browser thread as the real browser
// creates them: alert and confirm are system message boxes titled "Microsoft
// Internet Explorer" (exclamation and question icon), prompt is the "Explorer User
// Prompt" dialog, a VBScript MsgBox has a title beginning "VBScript:"; the browser's "Add
// Favorite" dialog (a name edit and the folder tree), its "Home Page" question with the quoted
// address and its warning that ActiveX controls were not run. How each one
// ended goes to the transcript; one still open after the time-out is answered with
// its default button and recorded as shown to the user.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace browser {

enum class DialogKind {
    Alert, Confirm, Prompt, VbMsgBox, ClosePrompt, AddFavorite, HomePage, UselessWarning,
    // HTML dialogs, in "Internet Explorer_TridentDlgFrame" frames: a page's showModalDialog
    // (titled by the text), the browser's Find dialog and its script error dialog.
    HtmlDialog, Find, ScriptError,
    // The browser's question before it installs signed software ("Security Warning"): the
    // program in quotes in child 5011, the publisher in the rich edit 5012, the link 5008.
    SecurityWarning
};

struct DialogRecord {
    std::string title;
    std::string kind;
    std::string result;  // IDOK, IDCANCEL, IDYES, IDNO
    std::string by;      // "timeout", "user" or "addon"
    bool shown = false;  // answered by the user or the time-out, not closed by the add-on
};

class CScriptDialogs {
public:
    static const char* const kIETitle;
    static const char* const kPromptTitle;
    static const char* const kVBScriptTitle;
    static const char* const kAddFavoriteTitle;
    static const char* const kHomePageTitle;
    static const char* const kHtmlFrameClass;
    static const char* const kSecurityWarningTitle;

    // Shows the dialog modally on the calling (browser) thread; returns the command
    // that ended it. detail: the program a security warning names (text: its publisher).
    static int Show(DialogKind kind, HWND owner, int window, const std::string& text,
                    const std::string& detail = std::string());
    static void SetTimeout(DWORD ms) noexcept;

    // `press`: the dialog was answered by the user through the scenario.
    static void MarkPressedByUser(HWND dialog);
    // The last dialog with that title that has ended; false when none.
    static bool FindEnded(const std::string& title, DialogRecord& record);
};

} // namespace browser
