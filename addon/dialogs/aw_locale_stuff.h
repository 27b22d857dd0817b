// The twelve texts by which the browser's own dialogs are recognised in the language of its
// installation. They live in the settings store; the first use in a process with nothing
// stored takes them from the browser's language resource modules and stores them. Missing
// stored values fall back to the English texts of the browser.
//
// One process-wide instance (Process()) serves the dialog closer and the publisher guard; it
// loads lazily at the first getter call and is shared by every browser thread, so each getter
// hands out a copy taken under the instance's lock. An options page holds an instance of its own.
#pragma once

#include "winlib/critical_section.h"

#include <array>
#include <string>

class CAWLocaleStuff {
public:
    enum Text : unsigned {
        kIEDialog,
        kUseless,
        kAddFavorite,
        kHomePage,
        kHomePageMsg,
        kExplorerUserPrompt,
        kScriptPrompt,
        kVBScript,
        kClosePrompt,
        kIEDialog2,
        kFindTitle,
        kSecWarnTitle,
        kTextCount
    };

    CAWLocaleStuff() = default;
    CAWLocaleStuff(const CAWLocaleStuff& other);
    CAWLocaleStuff& operator=(const CAWLocaleStuff& other);

    static CAWLocaleStuff& Process();

    // The getters load the instance on first use.
    std::string IEDialog() { return Get(kIEDialog); }
    std::string Useless() { return Get(kUseless); }
    std::string AddFavorite() { return Get(kAddFavorite); }
    std::string HomePage() { return Get(kHomePage); }
    std::string HomePageMsg() { return Get(kHomePageMsg); }
    std::string ExplorerUserPrompt() { return Get(kExplorerUserPrompt); }
    std::string ScriptPrompt() { return Get(kScriptPrompt); }
    std::string VBScript() { return Get(kVBScript); }
    std::string ClosePrompt() { return Get(kClosePrompt); }
    std::string IEDialog2() { return Get(kIEDialog2); }
    std::string FindTitle() { return Get(kFindTitle); }
    std::string SecWarnTitle() { return Get(kSecWarnTitle); }
    std::string Get(Text which);
    void Set(Text which, const std::string& value);

    // Reads the stored texts, or, when none are stored, extracts, stores and asks every band
    // window to reload.
    void Load();
    // The options page's own copy: the stored texts, or, when none are stored, the texts
    // of the browser's modules, neither stored nor announced until the user applies them.
    void ReadStoredOrExtract();
    // Loads the instance unless it is loaded already.
    void EnsureLoaded();
    // A band window was asked to reload: the stored texts, with the defaults for missing
    // ones. It never extracts, so that processes that cannot extract do not set each other
    // off reloading without end.
    void Reload();
    // Fills the texts from the browser's modules; false when any item failed, with the
    // reason in ErrorReason(). A failed item keeps its previous value.
    bool Extract();
    // Writes all twelve values to the settings store.
    void Store() const;

    const char* ErrorReason() const noexcept { return m_pszError; }
    bool IsModified() const noexcept { return m_bModified; }
    void SetModified(bool modified) noexcept { m_bModified = modified; }

    bool operator==(const CAWLocaleStuff& other) const;
    bool operator!=(const CAWLocaleStuff& other) const { return !(*this == other); }

    // The value's name in the settings store, and its built-in English text.
    static const char* ValueName(Text which) noexcept;
    static std::string DefaultText(Text which);

private:
    void ReadStored();
    // With the lock held: the stored texts, else the extracted ones; true for the latter.
    bool ReadStoredOrExtractLocked();

    mutable winlib::CriticalSection m_lock;
    std::array<std::string, kTextCount> m_texts;
    bool m_bLoaded = false;
    bool m_bModified = false;
    const char* m_pszError = "";
};

// Asks the band window of every browser window (in every process) to reload its texts.
void BroadcastLocaleReload();
