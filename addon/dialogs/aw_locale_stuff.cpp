/*
 * Loads, keeps and compares the localised texts that dialogs are matched against. A getter goes
 * through Get and EnsureLoaded to Load, which reads the settings store or else runs Extract and
 * Store, then has the band windows told to read the store again. Every access to the texts of a
 * shared instance is made under m_lock. Some methods take that lock while their caller already
 * holds it, so it has to be one its owner can enter again.
 */
#include "dialogs/aw_locale_stuff.h"

#include "dialogs/locale_text_rules.h"
#include "dialogs/resource_module.h"
#include "foundation/browser_version.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/window_finding.h"

#include <mutex>

namespace {

struct TextInfo {
    const char* valueName;
    const char* english;
};

constexpr char kScriptPromptBefore6[] = "JavaScript Prompt:";

// The rows stand in the order of CAWLocaleStuff::Text, which indexes them. A row out of place
// would pair a text with another one's value name and default.
constexpr TextInfo kTexts[CAWLocaleStuff::kTextCount] = {
    {"LCIEDialog", "Microsoft Internet Explorer"},
    {"LCUseless", "Your current security settings prohibit running ActiveX controls on this page.  As a result, "
                  "the page may not display correctly."},
    {"LCAddFavorite", "Add Favorite"},
    {"LCHomePage", "Home Page"},
    {"LCHomePageMsg", "would you like to set your home page to "},
    {"LCExplorerUserPrompt", "Explorer User Prompt"},
    {"LCScriptPrompt", "Script Prompt:"},
    {"LCVBScript", "VBScript:"},
    {"LCClosePrompt", "The Web page you are viewing is trying to close the window.\n\nDo you want to close this window?"},
    {"LCIEDialog2", "Internet Explorer"},
    {"LCFindTitle", "Find"},
    {"LCSecWarnTitle", "Security Warning"},
};

// Resource ids in the browser's language modules.
constexpr UINT kIEDialogString = 723;
constexpr UINT kUselessString = 8033;
constexpr UINT kClosePromptString = 12341;
constexpr UINT kHomePageString = 12368;
constexpr UINT kHomePageMsgString = 12369;
constexpr UINT kAddFavoriteDialog = 21400;
constexpr UINT kUserPromptDialog = 8131;
constexpr WORD kUserPromptLabel = 0xFFFF;
constexpr UINT kSecWarnDialog = 4101;
constexpr char kFindResource[] = "FIND.DLG";

std::string Lowered(std::string text)
{
    if (!text.empty())
        ::CharLowerA(text.data());
    return text;
}

// Answers TRUE for each window, with or without a toolbar, because FALSE would end the enumeration
// early. A band that does not answer holds it up for 2000 ms at most.
BOOL CALLBACK SendReload(HWND topLevel, LPARAM)
{
    if (const HWND band = FindToolbar(topLevel)) {
        // A browser that hangs must not hang this one.
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutA(band, NotifyMsg(), 0, kNotifyReloadLocale, SMTO_ABORTIFHUNG, 2000, &answer);
    }
    return TRUE;
}

} // namespace

CAWLocaleStuff::CAWLocaleStuff(const CAWLocaleStuff& other)
{
    // Only the source is locked, as no other thread can know the object under construction; the
    // lock itself is not copied.
    const std::lock_guard<winlib::CriticalSection> guard(other.m_lock);
    m_texts = other.m_texts;
    m_bLoaded = other.m_bLoaded;
    m_bModified = other.m_bModified;
    m_pszError = other.m_pszError;
}

CAWLocaleStuff& CAWLocaleStuff::operator=(const CAWLocaleStuff& other)
{
    if (this == &other)
        return *this;
    // Going through a copy means the two locks are not held together. Otherwise a = b on one
    // thread and b = a on another could each hold one lock and wait for the other.
    const CAWLocaleStuff copy(other);
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    m_texts = copy.m_texts;
    m_bLoaded = copy.m_bLoaded;
    m_bModified = copy.m_bModified;
    m_pszError = copy.m_pszError;
    return *this;
}

CAWLocaleStuff& CAWLocaleStuff::Process()
{
    static CAWLocaleStuff instance;
    return instance;
}

const char* CAWLocaleStuff::ValueName(Text which) noexcept
{
    return which < kTextCount ? kTexts[which].valueName : "";
}

std::string CAWLocaleStuff::DefaultText(Text which)
{
    if (which >= kTextCount)
        return std::string();
    // The script prompt is the one text whose default depends on the browser's version.
    if (which == kScriptPrompt && !IsBrowser6OrLater())
        return kScriptPromptBefore6;
    return kTexts[which].english;
}

std::string CAWLocaleStuff::Get(Text which)
{
    EnsureLoaded();
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    return which < kTextCount ? m_texts[which] : std::string();
}

void CAWLocaleStuff::Set(Text which, const std::string& value)
{
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    if (which < kTextCount)
        m_texts[which] = value;
    // Keeps a later getter from loading over the value just set; on an instance not loaded before,
    // the other texts stay empty.
    m_bLoaded = true;
}

void CAWLocaleStuff::EnsureLoaded()
{
    bool loaded = false;
    {
        // The lock is let go before Load is called, since Load has to broadcast without holding
        // it.
        const std::lock_guard<winlib::CriticalSection> guard(m_lock);
        loaded = m_bLoaded;
    }
    if (!loaded)
        Load();
}

void CAWLocaleStuff::Load()
{
    bool extracted = false;
    {
        const std::lock_guard<winlib::CriticalSection> guard(m_lock);
        extracted = ReadStoredOrExtractLocked();
        if (extracted)
            Store();
    }
    // Outside the lock: the band windows of this process answer by reloading this instance.
    if (extracted)
        BroadcastLocaleReload();
}

void CAWLocaleStuff::ReadStoredOrExtract()
{
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    ReadStoredOrExtractLocked();
}

bool CAWLocaleStuff::ReadStoredOrExtractLocked()
{
    // This one value stands for the whole set: missing or empty, it means nothing is stored,
    // whatever the other values hold.
    const std::optional<std::string> useless = ReadStoredSettingString(kTexts[kUseless].valueName);
    if (useless && !useless->empty()) {
        ReadStored();
        return false;
    }
    // Emptied first, so an item Extract cannot find ends up empty rather than stale. If that item
    // is kUseless, the next load from the store extracts again.
    m_texts.fill(std::string());
    Extract();
    return true;
}

void CAWLocaleStuff::Reload()
{
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    ReadStored();
}

void CAWLocaleStuff::ReadStored()
{
    for (unsigned each = 0; each < kTextCount; ++each) {
        const Text which = static_cast<Text>(each);
        // The default replaces a value that is missing; one stored as an empty string stays empty.
        m_texts[which] = ReadStoredSettingString(kTexts[which].valueName).value_or(DefaultText(which));
    }
    // The message part is kept in lower case whichever way it comes in, here or through Extract.
    m_texts[kHomePageMsg] = Lowered(m_texts[kHomePageMsg]);
    m_bModified = false;
    m_bLoaded = true;
}

bool CAWLocaleStuff::Extract()
{
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    m_pszError = "";
    // Set ahead of the module check, so this text is there even when a module fails to load.
    m_texts[kVBScript] = kTexts[kVBScript].english;
    const CResourceModule shdoclc("shdoclc.dll");
    const CResourceModule cryptui("cryptui.dll");
    const CResourceModule browselc("browselc.dll");
    // All three modules are needed; if one is missing, the remaining texts keep what they had.
    if (!shdoclc.IsLoaded() || !cryptui.IsLoaded() || !browselc.IsLoaded()) {
        m_pszError = "Dll Load error";
        return false;
    }

    // An empty result counts as a failure and leaves the old text alone. When several items fail,
    // m_pszError names the last of them.
    const auto take = [this](Text which, std::string text, const char* item) {
        if (text.empty())
            m_pszError = item;
        else
            m_texts[which] = std::move(text);
    };
    take(kSecWarnTitle, cryptui.DialogTitle(kSecWarnDialog), "Security Warning dialog title");
    take(kAddFavorite, shdoclc.DialogTitle(kAddFavoriteDialog), "Add Favorite dialog title");
    take(kIEDialog, shdoclc.String(kIEDialogString), "ActiveX warning dialog title");
    take(kUseless, shdoclc.String(kUselessString), "ActiveX warning message");
    take(kHomePage, browselc.String(kHomePageString), "Set Home Page dialog title");
    // Error 2 means the string itself is missing; error 1 means it was found but gave no usable
    // part.
    const std::string question = browselc.String(kHomePageMsgString);
    const std::optional<std::string> part = HomePageMessagePart(question);
    if (question.empty())
        m_pszError = "Set Home Page dialog text error 2";
    else if (!part)
        m_pszError = "Set Home Page dialog text error 1";
    else
        take(kHomePageMsg, Lowered(*part), "Set Home Page dialog text error 1");
    take(kExplorerUserPrompt, shdoclc.DialogTitle(kUserPromptDialog), "Script prompt dialog title");
    take(kClosePrompt, shdoclc.String(kClosePromptString), "Close window prompt text");
    m_texts[kIEDialog2] = kTexts[kIEDialog2].english;
    take(kFindTitle, shdoclc.HtmlTitle(kFindResource), "Find dialog title");
    take(kScriptPrompt, shdoclc.DialogControlText(kUserPromptDialog, kUserPromptLabel), "Script prompt text");
    // Loaded even when single items failed, so getters do not repeat the extraction.
    m_bLoaded = true;
    return *m_pszError == '\0';
}

void CAWLocaleStuff::Store() const
{
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    for (unsigned each = 0; each < kTextCount; ++each)
        WriteSettingString(kTexts[each].valueName, m_texts[each]);
}

bool CAWLocaleStuff::operator==(const CAWLocaleStuff& other) const
{
    if (this == &other)
        return true;
    // The copy again avoids holding two locks at once. The texts alone are compared, so the loaded
    // and modified flags and the error make no difference.
    const CAWLocaleStuff copy(other);
    const std::lock_guard<winlib::CriticalSection> guard(m_lock);
    return m_texts == copy.m_texts;
}

void BroadcastLocaleReload()
{
    ::EnumWindows(SendReload, 0);
}
