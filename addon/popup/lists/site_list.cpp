#include "popup/lists/site_list.h"

#include "foundation/address_forms.h"
#include "foundation/file_replace.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "foundation/trace.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/list_file_format.h"
#include "popup/lists/site_match.h"
#include "resources/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

struct FileCloser {
    void operator()(FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

ULONGLONG AsNumber(const FILETIME& time) noexcept
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Last-write time of the file; 0 when it cannot be read.
ULONGLONG LastWriteTime(const std::string& path) noexcept
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return AsNumber(data.ftLastWriteTime);
}

void ShowLockFailure()
{
    const std::string text = LoadResourceString(IDS_LIST_LOCK_FAILED);
    ShowWarningBox(::GetForegroundWindow(), text.c_str());
}

// The entries of one section of a file just read, kept as adding them one by one to an
// empty section keeps them (an entry that the section already matches is left out), in
// one pass.
std::vector<std::string> KeptEntries(ListSection section, std::vector<std::string> entries)
{
    std::vector<UrlParts> parts(entries.size());
    std::vector<const UrlParts*> cracked(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (CrackUrlParts(entries[i], false, parts[i]))
            cracked[i] = &parts[i];
    }
    const std::vector<bool> kept =
        KeptWhenAddedInTurn(entries, cracked, UncrackableAddressesMatch(LoadCategoryOf(section)));
    std::vector<std::string> result;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (kept[i])
            result.push_back(std::move(entries[i]));
    }
    return result;
}

// The sections of a list file; nullopt when it could not be read to its end.
std::optional<ListSections> ReadEntries(FILE* file)
{
    std::string text;
    char chunk[4096];
    size_t read;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, read);
    if (std::ferror(file))
        return std::nullopt;
    ListSections sections;
    for (ListFileEntry& entry : ListFileEntries(text)) {
        if (entry.text.size() <= kMaxListEntryLength)
            SectionOf(sections, entry.section).push_back(std::move(entry.text));
    }
    for (size_t section = 0; section < kListSectionCount; ++section)
        sections[section] = KeptEntries(static_cast<ListSection>(section), std::move(sections[section]));
    return sections;
}

} // namespace

CSPMutex& ListMutex()
{
    static CSPMutex mutex(names::kListMutex);
    return mutex;
}

// Holds the list mutex for an operation that may need the lock file. That the lock file
// could not be had is told to the user only once the thread's outermost operation has let
// go of the mutex: the message box waits for the user, and every browser's popup decisions
// and list operations would wait for the mutex as long.
class CSiteList::OperationLock {
public:
    explicit OperationLock(CSiteList& list) : m_list(list), m_bLocked(list.m_mutex.Lock()) {}
    ~OperationLock()
    {
        const bool tell = m_list.m_mutex.HeldCount() <= 1 && std::exchange(m_list.m_bLockFailed, false);
        if (m_bLocked)
            m_list.m_mutex.Unlock();
        if (tell)
            ShowLockFailure();
    }
    OperationLock(const OperationLock&) = delete;
    OperationLock& operator=(const OperationLock&) = delete;

private:
    CSiteList& m_list;
    const bool m_bLocked;
};

CSiteList::CSiteList(SiteListKind kind, ListStorage storage)
    : m_kind(kind),
      m_fileName(storage == ListStorage::File ? ListFileName(kind) : ""),
      m_mutex(ListMutex())
{
}

std::vector<std::string>* CSiteList::SectionForMatch(DWORD category)
{
    const auto section = MatchSectionFor(category);
    return section ? &SectionOf(m_sections, *section) : nullptr;
}

std::vector<std::string>* CSiteList::SectionForAdd(DWORD category)
{
    const auto section = AddSectionFor(category);
    return section ? &SectionOf(m_sections, *section) : nullptr;
}

int CSiteList::Match(const std::string& address, DWORD category, bool exactOnly)
{
    CSPMutexLock lock(m_mutex);
    const std::vector<std::string>* entries = SectionForMatch(category);
    if (!entries)
        return kNoMatch;

    UrlParts parts;
    const bool cracked = !exactOnly && CrackUrlParts(address, false, parts);
    const SiteMatch match =
        MatchSection(*entries, address, cracked ? &parts : nullptr, exactOnly, UncrackableAddressesMatch(category));
    if (match.kind == kMatchLocalFile)
        Trace("Found a local file\r\n");
    else if (match.target)
        Trace("Found pattern %s in %s\r\n", match.entry->c_str(), match.target->c_str());
    return match.kind;
}

int CSiteList::Add(const std::string& entry, DWORD category, int& index)
{
    CSPMutexLock lock(m_mutex);
    index = -1;
    if (entry.size() > kMaxListEntryLength)
        return kNoMatch;
    const int duplicate = Match(entry, category, false);
    if (duplicate != kNoMatch)
        return duplicate;
    std::vector<std::string>* section = SectionForAdd(category);
    if (!section)
        return kNoMatch;
    section->push_back(entry);
    index = static_cast<int>(section->size() - 1);
    return kNoMatch;
}

// A change is saved as the whole list: written from a copy older than the file, it would
// drop what other processes saved meanwhile (they tell the toolbars only after their save,
// and this process may be inside its own change by then). Under the list mutex, which every
// save holds, the file is read again first when it is not the one last read. A time that
// differs, rather than a later one, also covers a file put back from elsewhere.
void CSiteList::TakeInOtherChanges()
{
    const ULONGLONG written = LastWriteTime(ListFilePath(false)); // 0: no file, nothing to take in
    if (written != 0 && written != m_loadTime)
        Load(false);
}

int CSiteList::AddAndSave(const std::string& entry, DWORD category, int& index)
{
    const OperationLock lock(*this);
    TakeInOtherChanges();
    const int duplicate = Add(entry, category, index);
    if (index >= 0)
        Save(false);
    return duplicate;
}

bool CSiteList::Remove(const std::string& entry, DWORD category)
{
    const OperationLock lock(*this);
    TakeInOtherChanges();
    std::vector<std::string>* section = SectionForAdd(category);
    if (!section)
        return false;
    const auto found = std::find_if(section->begin(), section->end(),
                                    [&](const std::string& candidate) { return EqualsNoCase(candidate, entry); });
    if (found == section->end())
        return false;
    section->erase(found);
    Save(false);
    return true;
}

bool CSiteList::ReplaceAt(int index, DWORD category, const std::string& text)
{
    CSPMutexLock lock(m_mutex);
    std::vector<std::string>* section = SectionForAdd(category);
    if (!section || index < 0 || static_cast<size_t>(index) >= section->size() || text.size() > kMaxListEntryLength)
        return false;
    (*section)[index] = text;
    return true;
}

void CSiteList::SortEntries(DWORD category)
{
    CSPMutexLock lock(m_mutex);
    if (std::vector<std::string>* section = SectionForAdd(category))
        std::stable_sort(section->begin(), section->end(), [](const std::string& a, const std::string& b) {
            return AsciiLower(a) < AsciiLower(b);
        });
}

bool CSiteList::ReplaceEntries(DWORD category, std::vector<std::string> entries)
{
    CSPMutexLock lock(m_mutex);
    std::vector<std::string>* section = SectionForAdd(category);
    if (!section)
        return false;
    *section = std::move(entries);
    return true;
}

void CSiteList::CopyFrom(CSiteList& other)
{
    if (&other == this)
        return;
    CSPMutexLock lock(m_mutex);
    CSPMutexLock otherLock(other.m_mutex);
    m_sections = other.m_sections;
}

void CSiteList::Clear()
{
    CSPMutexLock lock(m_mutex);
    for (auto& section : m_sections)
        section.clear();
}

std::vector<std::string> CSiteList::Entries(ListSection section)
{
    CSPMutexLock lock(m_mutex);
    return SectionOf(m_sections, section);
}

std::string CSiteList::ListFilePath(bool local)
{
    CSPMutexLock lock(m_mutex);
    ListFileLocation location = ::ListFilePath(m_kind, m_fileName, local);
    if (location.administered)
        m_bAdministered = true;
    return std::move(location.path);
}

bool CSiteList::AcquireLockFile(const std::string& path)
{
    return !m_bAdministered || m_lockFile.Acquire(path);
}

void CSiteList::ReleaseLockFile()
{
    m_lockFile.Release();
}

bool CSiteList::Load(bool local)
{
    const OperationLock lock(*this);
    const std::string path = ListFilePath(local);
    if (path.empty()) {
        Clear();
        m_loadTime = 0;
        return true;
    }
    TraceAt(3, "Init List File %s, Process %x\r\n", path.c_str(), static_cast<unsigned>(::GetCurrentProcessId()));

    const FilePtr file(std::fopen(path.c_str(), "rt"));
    if (!file) {
        // Only a file that is not there is an empty list. One that cannot be read just now
        // (its writer holds it, a share does not answer) keeps the entries and the load
        // time: taken as empty, it would be saved over the local copy, and with the load
        // time kept the next look finds it newer again.
        if (_doserrno != ERROR_FILE_NOT_FOUND)
            return false;
        Clear();
        m_loadTime = 0;
        return true;
    }
    // Without the lock the entries in memory stay as they were: emptying them would make
    // the next save wipe the administrator's file.
    if (!AcquireLockFile(path)) {
        m_bLockFailed = true;
        return false;
    }
    // The copy in memory is as new as the file it was read from. Comparing the file times
    // of the two files (rather than a file time with the clock at loading) lets a browser
    // that starts without a local copy, or with an older one, still pick up the
    // administrator's list.
    const ULONGLONG fileTime = LastWriteTime(path);
    std::optional<ListSections> read = ReadEntries(file.get());
    ReleaseLockFile();
    // A read that fails half-way (a share lost, a region locked) keeps the entries and the
    // load time too: what it got is no list, and saved it would replace the whole one.
    if (!read)
        return false;
    m_sections = std::move(*read);
    m_loadTime = fileTime;
    return true;
}

bool CSiteList::Save(bool local)
{
    // The dialogs refuse such changes beforehand; a change that still gets here is not
    // written, and the caller hears that it was not.
    if (!local && (ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists))
        return false;
    const OperationLock lock(*this);
    const std::string path = ListFilePath(local);
    if (path.empty())
        return true;
    TraceAt(3, "Persist List File %s, Process %x\r\n", path.c_str(), static_cast<unsigned>(::GetCurrentProcessId()));

    if (!AcquireLockFile(path)) {
        m_bLockFailed = true;
        return false;
    }
    const bool written = WriteEntries(path);
    ReleaseLockFile();
    return written;
}

bool CSiteList::WriteEntries(const std::string& path) const
{
    // The new text goes to a file beside the list, which then takes the list's place: a
    // write that fails half-way (a full disk, a lost share) leaves the old list intact.
    const std::string temporary = path + ".tmp";
    const std::string text = EncodeListFile(m_sections);
    bool written = false;
    {
        const FilePtr file(std::fopen(temporary.c_str(), "wt"));
        if (file) {
            written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() && std::fflush(file.get()) == 0;
        }
    }
    if (written)
        written = MoveFileReplacing(temporary, path, MOVEFILE_WRITE_THROUGH);
    if (!written)
        ::DeleteFileA(temporary.c_str());
    return written;
}

void CSiteList::ReloadIfChanged()
{
    const OperationLock lock(*this);
    const std::string configured = ListFilePath(false);
    if (configured.empty() || LastWriteTime(configured) <= m_loadTime)
        return;
    // A copy of an administered list is kept in the data folder, but only of a list that
    // was read whole.
    if (Load(false) && !EqualsNoCase(configured, ListFilePath(true)))
        Save(true);
}
