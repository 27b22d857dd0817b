/*
 * Files a described page and the scripts and style sheets it names in the WinINet cache.
 * CommitPageToCache walks the page's elements, resolves each reference to a full address and
 * passes it to Commit, directly for scripts and through CommitStyleSheet for sheets, which follows
 * imports recursively. Failures are written to the transcript and do not stop the remaining
 * entries.
 */
#include "page_cache.h"

#include "dom_style_sheet.h"
#include "page_store.h"
#include "transcript.h"

#include "winlib/handles.h"

#include <windows.h>
#include <wininet.h>

#include <set>
#include <vector>

namespace browser {

namespace {

// The extension the cache gives the file, taken from the address's last path step.
std::string ExtensionOf(const std::string& url)
{
    // Query and fragment are cut first, so dots in them do not count: "/x/style.css?v=1.2" gives
    // "css".
    const std::size_t end = url.find_first_of("?#");
    const std::string path = url.substr(0, end);
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder or host, so "/v1.2/page" gives "htm". The
    // length includes the dot: ".html" is 5 and kept, ".xhtml" is 6 and becomes "htm".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || path.size() - dot > 5)
        return "htm";
    return path.substr(dot + 1);
}

void Commit(const std::string& url, const std::string& text, int window)
{
    char local[MAX_PATH] = {};
    // WinINet picks the local file name here; the entry exists only once that file is written and
    // committed below.
    if (!::CreateUrlCacheEntryA(url.c_str(), 0, ExtensionOf(url).c_str(), local, 0)) {
        Note("cache", window, "cache refused " + url + " error " + std::to_string(::GetLastError()));
        return;
    }
    {
        // The inner block closes the file before the commit; it is opened without sharing, so
        // nothing else could open it until then.
        const winlib::FileHandle file(
            ::CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
            Note("cache", window, "cache file not written for " + url);
            return;
        }
    }
    const FILETIME never{};
    if (::CommitUrlCacheEntryA(url.c_str(), local, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr))
        Note("cache", window, "cached " + url);
    else
        Note("cache", window, "cache refused " + url + " error " + std::to_string(::GetLastError()));
}

bool Wanted(const ElementDef& element)
{
    return _stricmp(element.Attribute("cached").c_str(), "no") != 0;
}

// The style sheet at the address and every sheet it imports, each once.
void CommitStyleSheet(const std::string& address, std::set<std::string>& done, int window)
{
    // The address is recorded before its imports are followed, so two sheets importing each other
    // end the recursion.
    if (!done.insert(address).second)
        return;
    Commit(address, "/* source of " + address + " */\r\n", window);
    // An import is resolved against the sheet that names it, not against the page.
    for (const std::string& import : CPageStore::StyleSheetImports(address))
        CommitStyleSheet(CombineAddress(address, import), done, window);
}

} // namespace

void CommitPageToCache(const std::string& url, const PageDef& page, int window)
{
    Commit(url, "<!-- source of " + url + " -->\r\n<html><body></body></html>\r\n", window);
    // One set serves LINK and STYLE elements alike, so a sheet reached by both is filed once per
    // page.
    std::set<std::string> sheets;
    for (const ElementDef& element : page.elements) {
        if (element.tag == "SCRIPT" && !element.Attribute("src").empty() && Wanted(element)) {
            const std::string address = CombineAddress(url, element.Attribute("src"));
            Commit(address, "// source of " + address + "\r\n", window);
        } else if (IsStyleSheetLink(element) && Wanted(element)) {
            CommitStyleSheet(CombineAddress(url, element.Attribute("href")), sheets, window);
        } else if (element.tag == "STYLE") {
            for (const std::string& import : StyleImports(element))
                CommitStyleSheet(CombineAddress(url, import), sheets, window);
        }
    }
}

} // namespace browser
