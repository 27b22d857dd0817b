/*
 * Lets the user edit the texts by which browser windows are recognised, or extract them afresh.
 * The page works on its own copy, m_texts: edits are read into it on each change, and it is
 * compared with the process's texts to decide whether there is anything to apply. Applying stores
 * the copy, reloads the process's texts and broadcasts the reload. Line breaks are converted on
 * the way into and out of the edits.
 */
#include "options/aw_locale_page.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <string>

namespace {

struct LocaleEdit {
    int control;
    CAWLocaleStuff::Text text;
    bool required; // a recognition that cannot work without it
    UINT tip;
};

// In the order the page shows them; the VBScript prefix and the script error title are
// fixed and have no edit.
const LocaleEdit kEdits[] = {
    {IDC_LOCALE_SEC_WARN_TITLE, CAWLocaleStuff::kSecWarnTitle, true, 33101},
    {IDC_LOCALE_IE_DIALOG, CAWLocaleStuff::kIEDialog, true, 33102},
    {IDC_LOCALE_USELESS, CAWLocaleStuff::kUseless, true, 33103},
    {IDC_LOCALE_ADD_FAVORITE, CAWLocaleStuff::kAddFavorite, true, 33104},
    {IDC_LOCALE_HOME_PAGE, CAWLocaleStuff::kHomePage, true, 33105},
    {IDC_LOCALE_HOME_PAGE_MSG, CAWLocaleStuff::kHomePageMsg, true, 33106},
    {IDC_LOCALE_USER_PROMPT, CAWLocaleStuff::kExplorerUserPrompt, false, 33107},
    {IDC_LOCALE_SCRIPT_PROMPT, CAWLocaleStuff::kScriptPrompt, false, 33108},
    {IDC_LOCALE_CLOSE_PROMPT, CAWLocaleStuff::kClosePrompt, false, 33109},
    {IDC_LOCALE_FIND_TITLE, CAWLocaleStuff::kFindTitle, false, 33110},
};

// The texts keep line feeds alone, as the browser's own do; a multi-line edit shows a line
// break only for a carriage return and line feed.
std::string ForEdit(const std::string& text)
{
    // "a\nb" becomes "a\r\nb", while a pair already there stays as it is, without a second
    // carriage return.
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            shown += '\r';
        shown += text[i];
    }
    return shown;
}

// Drops a carriage return only in front of a line feed; one standing alone is kept. A text stored
// with "\r\n" therefore comes back with "\n" and compares as different once the edits are read.
std::string FromEdit(const std::string& shown)
{
    std::string text;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
            continue;
        text += shown[i];
    }
    return text;
}

bool IsLocaleEdit(int control)
{
    for (const LocaleEdit& edit : kEdits)
        if (edit.control == control)
            return true;
    return false;
}

} // namespace

// The texts are loaded before the window exists, so OnInitPage can fill the edits from them.
CAWLocalePage::CAWLocalePage(CPropSheetSite& sheet) : MessageMapped(sheet, IDD_OPTIONS_LOCALE, 0)
{
    m_texts.ReadStoredOrExtract();
}

const winlib::MessageTable<CAWLocalePage>& CAWLocalePage::MessageMap()
{
    static const winlib::MessageEntry<CAWLocalePage> entries[] = {
        {WM_COMMAND, &CAWLocalePage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CAWLocalePage::OnInitPage()
{
    FillEdits();
    for (const LocaleEdit& edit : kEdits)
        AddToolTip(edit.control, edit.tip);
    AddToolTip(IDC_LOCALE_EXTRACT, IDS_LOCALE_EXTRACT_TIP);
}

void CAWLocalePage::FillEdits()
{
    // Setting a text can raise EN_CHANGE at once. Without the flag, OnCommand would read all the
    // edits back while the later ones are still empty, and so wipe their texts in m_texts before
    // they are shown.
    m_bFilling = true;
    for (const LocaleEdit& edit : kEdits)
        ::SetDlgItemTextA(Handle(), edit.control, ForEdit(m_texts.Get(edit.text)).c_str());
    m_bFilling = false;
}

void CAWLocalePage::ReadEdits()
{
    for (const LocaleEdit& edit : kEdits)
        m_texts.Set(edit.text, FromEdit(GetItemText(edit.control, false)));
}

// Sets the mark both ways: typing a text back to what the process holds clears it again. The
// process's texts must be loaded first, or the comparison would be against an unfilled set.
void CAWLocalePage::CompareWithProcess()
{
    CAWLocaleStuff& process = CAWLocaleStuff::Process();
    process.EnsureLoaded();
    SetModified(m_texts != process);
}

LRESULT CAWLocalePage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && IsLocaleEdit(id)) {
        if (!m_bFilling) {
            ReadEdits();
            CompareWithProcess();
        }
        return 0;
    }
    if (code == BN_CLICKED && id == IDC_LOCALE_EXTRACT) {
        ExtractAgain();
        return 0;
    }
    handled = false;
    return 0;
}

// The edits are refilled even when the extraction was incomplete, so that they show what m_texts
// now holds; the user hears of the failure afterwards. Nothing is stored until the page is
// applied.
void CAWLocalePage::ExtractAgain()
{
    const bool complete = m_texts.Extract();
    FillEdits();
    CompareWithProcess();
    if (complete)
        return;
    Say(FillPlaceholders(LoadResourceString(IDS_LOCALE_EXTRACT_FAILED), {m_texts.ErrorReason()}), MB_OK | MB_ICONSTOP);
}

// Tests the edits themselves, not m_texts, and stops at the first blank one in page order, which
// gets the focus. The four optional texts may be empty.
bool CAWLocalePage::CheckRequired()
{
    for (const LocaleEdit& edit : kEdits) {
        if (edit.required && GetItemText(edit.control, false).empty()) {
            Ask(IDS_LOCALE_BLANK, MB_OK | MB_ICONSTOP);
            ::SetFocus(::GetDlgItem(Handle(), edit.control));
            return false;
        }
    }
    return true;
}

bool CAWLocalePage::OnKillActive()
{
    return CheckRequired();
}

bool CAWLocalePage::OnApply()
{
    if (!CheckRequired())
        return false;
    // Taken from the edits once more, so that what is stored is what the check above has just
    // passed.
    ReadEdits();
    CAWLocaleStuff& process = CAWLocaleStuff::Process();
    process.EnsureLoaded();
    // Unchanged texts are neither stored nor broadcast. Otherwise storing comes first, so that
    // those who reload find the new texts.
    if (m_texts != process) {
        m_texts.Store();
        // This process's texts follow at once, whether or not a band window of it hears
        // the request.
        process.Reload();
        BroadcastLocaleReload();
    }
    return true;
}
