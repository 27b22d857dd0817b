/*
 * Puts the registry, the cookie cache and the files on disk into the state a scenario expects, and
 * registers the DLLs the browser will load. The class has only static members and holds no state
 * of its own: what one call leaves for the next lies in the registry or on disk. Zone mappings,
 * developer marks and band checks go through the same small value readers and writers. Reset has
 * to come before the Prepare calls and before any setting a scenario makes, because it deletes the
 * settings keys and the data folder. Failures come back as a bool, a count or an error text, or as
 * a setup record in the transcript.
 */
#include "environment.h"

#include "transcript.h"

#include "winlib/handles.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <wininet.h>

#include <cstring>
#include <vector>

namespace browser {

const char* const CEnvironment::kSettingsKey = "SOFTWARE\\Adwarden";
// The braces belong to the text: the same string is a key name under CLSID and a value name in the
// toolbar list.
const char* const CEnvironment::kAddonClsid = "{DB43E4E6-FF8A-4018-8C8E-F68587A44A73}";
const char* const CEnvironment::kRecordingClsid = "{6A1F2C3E-5B7D-4E21-9C0A-3D8E4F5A6B71}";
const char* const CEnvironment::kToolbarKey = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
const char* const CEnvironment::kToolbarStateKey = "Software\\Microsoft\\Internet Explorer\\Toolbar\\WebBrowser";

namespace {

// The next cookie entry of the walk (Wine's cache lists cookies only under this exact
// prefix); false once it ended. The buffer grows as the cache asks.
bool NextCookieEntry(HANDLE& find, std::vector<BYTE>& buffer, std::string& name)
{
    // Each turn either returns or retries with a larger buffer. A null find means the walk has not
    // begun, so a first call that lacked room starts again with FindFirstUrlCacheEntryA, while a
    // later one asks again for the same entry.
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        entry->dwStructSize = sizeof *entry;
        bool found;
        if (!find) {
            find = ::FindFirstUrlCacheEntryA("Cookie:", entry, &size);
            found = find != nullptr;
        } else {
            found = ::FindNextUrlCacheEntryA(find, entry, &size) != FALSE;
        }
        if (found) {
            name = entry->lpszSourceUrlName ? entry->lpszSourceUrlName : "";
            return true;
        }
        // A size larger than the buffer is the only reason to go on. The end of the walk and other
        // errors stop here, and the size test keeps a call that asks for no more room from looping
        // forever.
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= buffer.size())
            return false;
        // The 256 bytes on top leave some slack: a request for 5000 makes the buffer 5256. Old
        // contents need no saving, since the entry is fetched anew.
        buffer.assign(size + 256, 0);
    }
}

const char* const kZoneDomains = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains";
const char* const kRecordingConfig = "Software\\AdwardenTest\\RecordingBand";
// 50 attempts with 200 ms between them let Reset wait about 10 seconds, besides the time the
// deletions take.
constexpr int kResetAttempts = 50;
constexpr DWORD kResetRetryMs = 200;

// Creates the folder if the profile lacks it. An empty string means the shell could not name it.
std::string FolderPath(int csidl)
{
    char path[MAX_PATH] = "";
    if (FAILED(::SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return path;
}

bool RunAndWait(const std::string& commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcess takes a writable command line, hence the copy of the const string.
    std::string line = commandLine;
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    winlib::KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, 60000);
    // Starts as a failure, so an exit code that cannot be read counts as one. A process still
    // running after the 60 seconds reports STILL_ACTIVE (259), which is not 0 either; it is not
    // ended here.
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    return code == 0;
}

bool ExportsRegistration(const std::string& path)
{
    // Maps the DLL without running its DllMain or loading what it depends on: only the export
    // table is of interest, and the real load is left to regsvr32.
    winlib::Library library(::LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    return library && ::GetProcAddress(library.get(), "DllRegisterServer") != nullptr;
}

bool IsRegisteredAt(const char* clsid, const std::string& path)
{
    std::string server;
    bool number = false;
    if (!CEnvironment::ReadValue(HKEY_CLASSES_ROOT, std::string("CLSID\\") + clsid + "\\InprocServer32", "", server, number))
        return false;
    std::string listed;
    // Both halves are needed. An earlier run that did not want the band removed only its toolbar
    // value and left the CLSID key, so the path alone would match and the band would stay off the
    // list.
    return lstrcmpiA(server.c_str(), path.c_str()) == 0 &&
           CEnvironment::ReadValue(HKEY_LOCAL_MACHINE, CEnvironment::kToolbarKey, clsid, listed, number);
}

// Registration on a developer's machine (DevMachine) opens no welcome page and starts no
// browser to place the toolbar: the scenario's own windows stay the only ones. The mark
// is there only while regsvr32 runs, unless the scenario's start had it already.
bool RegisterAsDeveloper(const std::string& path)
{
    std::string value;
    bool number = false;
    // Only the presence of the value counts, not its number: one that was there before is neither
    // overwritten nor deleted below.
    const bool marked = CEnvironment::ReadValue(HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "DevMachine", value, number);
    if (!marked)
        CEnvironment::SetDword(HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "DevMachine", 1);
    const bool done = RunAndWait("regsvr32.exe /s \"" + path + "\"");
    if (!marked)
        CEnvironment::DeleteValue(HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "DevMachine");
    return done;
}

void PrepareBand(const char* label, const char* clsid, const std::string& path, bool wanted)
{
    // Taking a band off the list leaves its COM registration in place. A record is written only
    // when a value was really removed, so repeated runs without the band stay quiet.
    if (!wanted) {
        if (CEnvironment::DeleteValue(HKEY_LOCAL_MACHINE, CEnvironment::kToolbarKey, clsid))
            Note("setup", 0, std::string(label) + " band taken off the toolbar list");
        return;
    }
    if (!CEnvironment::FileExists(path)) {
        Note("setup", 0, std::string(label) + " band not registered: " + path + " does not exist");
        return;
    }
    if (!ExportsRegistration(path)) {
        Note("setup", 0, std::string(label) + " band not registered: " + path + " has no DllRegisterServer");
        return;
    }
    // Already registered from this very path: regsvr32 is not run again and no record is written.
    if (IsRegisteredAt(clsid, path))
        return;
    const bool done = RegisterAsDeveloper(path);
    Note("setup", 0, std::string("regsvr32 ") + path + (done ? " succeeded" : " FAILED"));
}

} // namespace

HKEY CEnvironment::Root(const std::string& name)
{
    if (name == "HKLM")
        return HKEY_LOCAL_MACHINE;
    if (name == "HKCR")
        return HKEY_CLASSES_ROOT;
    // Every name other than HKLM and HKCR ends here, a misspelt one included.
    return HKEY_CURRENT_USER;
}

bool CEnvironment::SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value)
{
    winlib::RegKey handle;
    // Creates the key, with missing parents, or opens the one that exists, so callers need not
    // prepare it.
    if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, handle.put(), nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(handle.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value) == ERROR_SUCCESS;
}

bool CEnvironment::SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value)
{
    winlib::RegKey handle;
    if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, handle.put(), nullptr) != ERROR_SUCCESS)
        return false;
    // The stored size includes the terminating null, as REG_SZ data should: "abc" is written as 4
    // bytes.
    return ::RegSetValueExA(handle.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool CEnvironment::DeleteValue(HKEY root, const std::string& key, const std::string& name)
{
    winlib::RegKey handle;
    // Opens without creating, so deleting from an absent key returns false and leaves no empty key
    // behind.
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_SET_VALUE, handle.put()) != ERROR_SUCCESS)
        return false;
    return ::RegDeleteValueA(handle.get(), name.c_str()) == ERROR_SUCCESS;
}

bool CEnvironment::ReadValue(HKEY root, const std::string& key, const std::string& name, std::string& value, bool& isNumber)
{
    winlib::RegKey handle;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, handle.put()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    // The first query asks only for the size. An empty name becomes null, which stands for the
    // key's default value; IsRegisteredAt reads the InprocServer32 path this way.
    if (::RegQueryValueExA(handle.get(), name.empty() ? nullptr : name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The extra byte guarantees a terminator, because registry strings may be stored without one.
    std::string data(size + 1, '\0');
    if (::RegQueryValueExA(handle.get(), name.empty() ? nullptr : name.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS)
        return false;
    isNumber = type == REG_DWORD;
    if (isNumber) {
        DWORD number = 0;
        memcpy(&number, data.data(), sizeof number);
        value = std::to_string(number);
    } else {
        // Cuts the text at its first null, dropping the stored terminator and the spare byte. For
        // a multi-string value only the first string remains. Both outputs are assigned only after
        // the queries succeed, so a false return leaves them as they were.
        value = data.c_str();
    }
    return true;
}

std::string CEnvironment::ExpandPath(const std::string& path)
{
    struct Prefix {
        const char* text;
        std::string (*folder)();
    };
    static const Prefix prefixes[] = {
        {"%APPDATA%", [] { return FolderPath(CSIDL_APPDATA); }},
        {"%WINDIR%",
         [] {
             char path[MAX_PATH] = "";
             ::GetWindowsDirectoryA(path, MAX_PATH);
             return std::string(path);
         }},
    };
    for (const Prefix& prefix : prefixes) {
        const std::size_t length = strlen(prefix.text);
        // The prefix counts only at the very start of the path and in any case: "%appdata%\x"
        // becomes the folder followed by "\x". Other variables, or these two further along, stay
        // as written.
        if (path.size() >= length && _strnicmp(path.c_str(), prefix.text, length) == 0)
            return prefix.folder() + path.substr(length);
    }
    return path;
}

bool CEnvironment::SetCookie(const std::string& url, const std::string& nameValue)
{
    // The expiry date is what makes the cookie persistent; without it WinINet would keep it for
    // the session only and no cookie file would exist.
    const std::string cookie = nameValue + "; expires=Fri, 01-Jan-2100 00:00:00 GMT";
    return ::InternetSetCookieA(url.c_str(), nullptr, cookie.c_str()) != FALSE;
}

int CEnvironment::ClearCookies()
{
    std::vector<std::string> entries;
    std::vector<BYTE> buffer(4096);
    HANDLE find = nullptr;
    std::string name;
    // Names are collected first and deleted after the search is closed, so no deletion disturbs
    // the walk.
    while (NextCookieEntry(find, buffer, name))
        entries.push_back(name);
    // Stays null when the very first search failed, as with an empty cache; there is nothing to
    // close then.
    if (find)
        ::FindCloseUrlCache(find);
    int left = 0;
    for (const std::string& entry : entries)
        left += ::DeleteUrlCacheEntryA(entry.c_str()) ? 0 : 1;
    return left;
}

bool CEnvironment::WriteTextFile(const std::string& path, const std::string& text)
{
    const std::string folder = path.substr(0, path.find_last_of("\\/"));
    // Without a separator find_last_of gives npos and substr returns the whole path, so equality
    // means a bare file name with no folder to create. The result of the creation is ignored, as
    // an existing folder is reported as an error too; CreateFileA below decides.
    if (folder != path)
        ::SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    // A short write counts as a failure as well.
    return ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool CEnvironment::ReadTextFile(const std::string& path, std::string& text)
{
    // Full sharing lets the file be read while another process has it open for writing or is about
    // to delete it.
    winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    // Cleared only after the open succeeded, so a missing file leaves the caller's text untouched.
    // An empty file gives true and an empty text.
    text.clear();
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    return true;
}

bool CEnvironment::FileExists(const std::string& path)
{
    // True for a folder as well as for a file.
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CEnvironment::MapZone(const std::string& pattern, DWORD zone, std::string& error)
{
    std::string scheme = "*";
    std::string host = pattern;
    const std::size_t separator = pattern.find("://");
    if (separator != std::string::npos) {
        scheme = pattern.substr(0, separator);
        host = pattern.substr(separator + 3);
    }
    host = host.substr(0, host.find('/'));
    // A leading "*." is dropped, so "*.example.com" and "example.com" write the same key.
    if (host.compare(0, 2, "*.") == 0)
        host = host.substr(2);
    const std::size_t last = host.rfind('.');
    // Refuses a host without a dot, such as "localhost", and one whose only dot comes first. It
    // also keeps last - 1 in the search below from wrapping around.
    if (host.empty() || last == std::string::npos || last == 0) {
        error = "zone pattern '" + pattern + "' names no domain";
        return false;
    }
    // The registered domain is the last two labels; what stands before is a sub-key.
    const std::size_t second = host.rfind('.', last - 1);
    // For "a.b.example.com" the second dot from the right splits off "example.com", and "a.b"
    // becomes one sub-key, not two. "example.com" has no such dot and is used whole.
    std::string key = std::string(kZoneDomains) + "\\" + (second == std::string::npos ? host : host.substr(second + 1));
    if (second != std::string::npos)
        key += "\\" + host.substr(0, second);
    if (!SetDword(HKEY_CURRENT_USER, key, scheme, zone)) {
        error = "cannot write " + key;
        return false;
    }
    return true;
}

std::string CEnvironment::Reset()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
    // Emptied, not deleted: without the key Wine's MapUrlToZone puts every address in no
    // zone at all (URLZONE_INVALID, with S_OK).
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kZoneDomains);
    winlib::RegKey domains;
    // The handle is not used further; the call is there to bring the key back.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kZoneDomains, 0, nullptr, 0, KEY_READ, nullptr, domains.put(), nullptr) !=
        ERROR_SUCCESS)
        return std::string("cannot create ") + kZoneDomains;
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kRecordingConfig);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kToolbarStateKey);
    const std::string folder = ExpandPath("%APPDATA%\\Adwarden");
    std::string list = folder;
    // One null is added here and c_str() supplies the other.
    list.push_back('\0'); // SHFileOperation takes a double-terminated list
    // A process of an earlier run that is still ending may hold a file open for a moment;
    // one that holds it for longer would hand this run its trace, log and lists.
    for (int attempt = 0; attempt < kResetAttempts; ++attempt) {
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        ::SHFileOperationA(&operation);
        // The folder's absence is the test, not the result of the shell call, so a folder that
        // never existed passes on the first attempt.
        if (::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
            return std::string();
        ::Sleep(kResetRetryMs);
    }
    // All attempts failed: the message names the files at the top level of the folder, so that the
    // one held open can be found. With none listed, the folder itself is what remains.
    std::string left;
    WIN32_FIND_DATAA found;
    winlib::FindHandle search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search) {
        do {
            if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
                left += std::string(" ") + found.cFileName;
        } while (::FindNextFileA(search.get(), &found));
    }
    return "cannot clear " + folder + ", still there:" + (left.empty() ? std::string(" (the folder)") : left);
}

void CEnvironment::PrepareBands(const std::string& addonPath, const std::string& recordingPath, bool wantAddon,
                                bool wantRecording)
{
    // Each band is handled on its own, so a failure with the first does not keep the second from
    // being prepared. Nothing is returned; the outcome shows in the setup records.
    PrepareBand("adwarden", kAddonClsid, addonPath, wantAddon);
    PrepareBand("recording", kRecordingClsid, recordingPath, wantRecording);
}

namespace {

// A stand-in of ours registers itself; a setup record says when it cannot.
void RegisterStandIn(const std::string& path, const char* what)
{
    // Loaded into this process and run here, unlike the bands, which go through regsvr32. The
    // library object must outlive the call to the export it provides.
    winlib::Library standIn(::LoadLibraryA(path.c_str()));
    using Register = HRESULT(WINAPI*)();
    const auto registerServer =
        standIn ? reinterpret_cast<Register>(::GetProcAddress(standIn.get(), "DllRegisterServer")) : nullptr;
    // A DLL that cannot be loaded, one without the export and a failing registration all end in
    // the same record, and the run goes on.
    if (!registerServer || FAILED(registerServer()))
        Note("setup", 0, std::string(what) + " stand-in not registered: " + path);
}

} // namespace

void CEnvironment::PrepareZones(const std::string& standInPath)
{
    RegisterStandIn(standInPath, "zones");
}

void CEnvironment::PrepareFlash(const std::string& standInPath)
{
    RegisterStandIn(standInPath, "flash");
}

void CEnvironment::PrepareHistory(const std::string& standInPath)
{
    RegisterStandIn(standInPath, "history");
}

} // namespace browser
