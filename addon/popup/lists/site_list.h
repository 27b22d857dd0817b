// One site list (the allow list or the block list) in memory, with its file. Every
// operation holds the list mutex, which all lists of all processes share, so the files
// and the lists read from them change one at a time on this machine.
#pragma once

#include "foundation/sp_mutex.h"
#include "popup/lists/list_file_path.h"
#include "popup/lists/list_lock_file.h"
#include "popup/lists/list_sections.h"

#include <windows.h>

#include <string>
#include <vector>

// The list mutex as this process holds it: one object for all its lists, so that an
// operation on both (the popup decision's look-ups, a copy from one to the other) takes
// the machine-wide mutex once.
CSPMutex& ListMutex();

enum class ListStorage {
    File,       // the list's own file (in the data folder, or the administrator's path)
    MemoryOnly, // a working copy of an option page or dialog; saving writes nothing
};

class CSiteList {
public:
    explicit CSiteList(SiteListKind kind, ListStorage storage = ListStorage::File);
    CSiteList(const CSiteList&) = delete;
    CSiteList& operator=(const CSiteList&) = delete;

    SiteListKind Kind() const noexcept { return m_kind; }

    // How the address matches the section of the category (SiteMatchKind; 0 for none).
    // exactOnly: only an entry equal to the address counts.
    int Match(const std::string& address, DWORD category, bool exactOnly = false);

    // Appends the entry to the category's section unless the list already matches it.
    // 0 when added (index set to its position); else the match kind that made it a
    // duplicate, or 0 for a category that adds nothing or an entry longer than
    // kMaxListEntryLength (index -1 in every such case).
    int Add(const std::string& entry, DWORD category, int& index);
    // Add, then Save when the entry was added. Like Remove, it first takes in what other
    // processes saved since this one read the file.
    int AddAndSave(const std::string& entry, DWORD category, int& index);
    // Removes the first entry of the category's section equal to the text (any letter
    // case) and saves. False when there was none.
    bool Remove(const std::string& entry, DWORD category);
    // Replaces the entry at index of the category's section; false for a bad index or a
    // text longer than kMaxListEntryLength.
    bool ReplaceAt(int index, DWORD category, const std::string& text);
    // The category's section in the order of the user's eyes (letters of either case
    // together), as the list editors show it.
    void SortEntries(DWORD category);
    // The category's section becomes these entries, in this order; the other sections stay.
    // False for a category without a section.
    bool ReplaceEntries(DWORD category, std::vector<std::string> entries);
    // All three sections become copies of the other list's.
    void CopyFrom(CSiteList& other);
    void Clear();
    // A copy of one section, in file order.
    std::vector<std::string> Entries(ListSection section);

    // Reads the list file (the data folder's copy when local is set). A missing file is an
    // empty list; true on success. A file that is there but cannot be opened or read to
    // its end leaves the list as it was and fails.
    bool Load(bool local);
    // Writes the list file; true on success. Without local, a list that the administrator
    // forbids changing (Restrictions bit 0x4) is not written, and the save fails.
    bool Save(bool local);
    // Loads the configured file when it is newer than the file the list was last read
    // from, and then keeps a copy of an administered list in the data folder.
    void ReloadIfChanged();

    // Where the list's file is; an administered path makes the list use the lock file
    // from then on.
    std::string ListFilePath(bool local);

private:
    class OperationLock;

    std::vector<std::string>* SectionForMatch(DWORD category);
    std::vector<std::string>* SectionForAdd(DWORD category);
    bool AcquireLockFile(const std::string& path);
    void ReleaseLockFile();
    bool WriteEntries(const std::string& path) const;
    void TakeInOtherChanges();

    const SiteListKind m_kind;
    const std::string m_fileName; // shorter than 3 characters: no file
    ListSections m_sections;
    CSPMutex& m_mutex; // ListMutex()
    bool m_bAdministered = false;
    CListLockFile m_lockFile;
    bool m_bLockFailed = false; // the lock file was not had: told once the mutex is free
    ULONGLONG m_loadTime = 0; // last-write time of the file last read whole (0: none)
};
