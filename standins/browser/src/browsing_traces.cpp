#include "browsing_traces.h"

#include "text_conversion.h"

#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <shlguid.h>
#include <urlhist.h>
#include <wininet.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace browser {

namespace {

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string LastErrorText(const char* call)
{
    return std::string(call) + " failed with error " + std::to_string(::GetLastError());
}

// One cache call into the buffer, repeated once in a buffer of the size it asked for.
template <typename Call>
bool Fetch(std::vector<BYTE>& buffer, Call call)
{
    DWORD size = static_cast<DWORD>(buffer.size());
    if (call(reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size))
        return true;
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    buffer.resize(size);
    return call(reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size);
}

// Each source address of the cache, lowered.
std::vector<std::string> CacheAddresses()
{
    std::vector<std::string> addresses;
    std::vector<BYTE> buffer(4096);
    HANDLE walk = nullptr;
    bool found = Fetch(buffer, [&walk](INTERNET_CACHE_ENTRY_INFOA* entry, DWORD* size) {
        walk = ::FindFirstUrlCacheEntryA(nullptr, entry, size);
        return walk != nullptr;
    });
    while (found) {
        const auto* entry = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (entry->lpszSourceUrlName)
            addresses.push_back(Lowered(entry->lpszSourceUrlName));
        found = Fetch(buffer, [walk](INTERNET_CACHE_ENTRY_INFOA* next, DWORD* size) {
            return ::FindNextUrlCacheEntryA(walk, next, size) != FALSE;
        });
    }
    if (walk)
        ::FindCloseUrlCache(walk);
    return addresses;
}

// The history store's answer to use(store). The runner's thread keeps no apartment of its
// own, so it enters one for the call.
template <typename Use>
HRESULT AskHistoryStore(Use use)
{
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HRESULT hr;
    {
        winlib::ComPtr<IUrlHistoryStg2> store;
        hr = ::CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                store.put_void());
        if (SUCCEEDED(hr))
            hr = use(store.get());
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return hr;
}

} // namespace

bool AddCachedFile(const std::string& url, DWORD bytes, std::string& error)
{
    char local[MAX_PATH] = "";
    if (!::CreateUrlCacheEntryA(url.c_str(), 0, "htm", local, 0)) {
        error = LastErrorText("CreateUrlCacheEntry");
        return false;
    }
    {
        const winlib::FileHandle file(
            ::CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        const std::string content(bytes, 'x');
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), content.data(), bytes, &written, nullptr) || written != bytes) {
            error = LastErrorText("writing the cached file");
            return false;
        }
    }
    const FILETIME never{};
    if (!::CommitUrlCacheEntryA(url.c_str(), local, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr,
                                nullptr)) {
        error = LastErrorText("CommitUrlCacheEntry");
        return false;
    }
    return true;
}

bool AddHistory(const std::string& url, std::string& error)
{
    const std::wstring wide = Wide(url);
    const HRESULT hr = AskHistoryStore([&wide](IUrlHistoryStg2* store) { return store->AddUrl(wide.c_str(), L"", 0); });
    if (FAILED(hr)) {
        error = "the history store refused the page: " + std::to_string(static_cast<unsigned long>(hr));
        return false;
    }
    return true;
}

bool InCache(const std::string& url)
{
    const std::vector<std::string> addresses = CacheAddresses();
    return std::find(addresses.begin(), addresses.end(), Lowered(url)) != addresses.end();
}

// A cookie's source address is "Cookie:user@host/path".
bool HasCookie(const std::string& host)
{
    const std::string wanted = "@" + Lowered(host) + "/";
    for (const std::string& address : CacheAddresses()) {
        if (address.rfind("cookie:", 0) == 0 && address.find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

bool InHistory(const std::string& url)
{
    const std::wstring wide = Wide(url);
    return AskHistoryStore([&wide](IUrlHistoryStg2* store) { return store->QueryUrl(wide.c_str(), 0, nullptr); }) ==
           S_OK;
}

} // namespace browser
