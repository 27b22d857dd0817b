#include "history_store.h"

#include "history_config.h"
#include "unexpected_record.h"

#include "winlib/handles.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace history {

namespace {

HRESULT Unexpected(const char* method) noexcept
{
    standins::RecordUnexpectedCall(kRecordKey, method);
    return E_NOTIMPL;
}

LPWSTR CopyForCaller(const wchar_t* text) noexcept
{
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPWSTR>(::CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, text, bytes);
    return copy;
}

} // namespace

const winlib::InterfaceTable& CHistoryStore::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CHistoryStore, IUrlHistoryStg2>(IID_IUrlHistoryStg2),
        winlib::InterfaceEntryOf<CHistoryStore, IUrlHistoryStg2>(IID_IUrlHistoryStg),
    };
    static const auto table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CHistoryStore::AddUrl(LPCOLESTR url, LPCOLESTR title, DWORD)
{
    if (!url || !*url)
        return E_INVALIDARG;
    winlib::RegKey key;
    LONG error = ::RegCreateKeyExW(HKEY_CURRENT_USER, kVisitedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                                   nullptr);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(error);
    const wchar_t* data = title ? title : L"";
    error = ::RegSetValueExW(key.get(), url, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                             static_cast<DWORD>((std::wcslen(data) + 1) * sizeof(wchar_t)));
    return HRESULT_FROM_WIN32(error);
}

STDMETHODIMP CHistoryStore::DeleteUrl(LPCOLESTR url, DWORD)
{
    if (!url)
        return E_INVALIDARG;
    return HRESULT_FROM_WIN32(::SHDeleteValueW(HKEY_CURRENT_USER, kVisitedKey, url));
}

STDMETHODIMP CHistoryStore::QueryUrl(LPCOLESTR url, DWORD, LPSTATURL record)
{
    if (!url)
        return E_INVALIDARG;
    winlib::RegKey key;
    LONG error = ::RegOpenKeyExW(HKEY_CURRENT_USER, kVisitedKey, 0, KEY_QUERY_VALUE, key.put());
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    DWORD type = 0, size = 0;
    error = ::RegQueryValueExW(key.get(), url, nullptr, &type, nullptr, &size);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(error);
    if (!record)
        return S_OK;
    // Another writer may have left anything under that name; only a string is a title.
    std::vector<wchar_t> title(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>((title.size() - 1) * sizeof(wchar_t));
    if (type != REG_SZ ||
        ::RegQueryValueExW(key.get(), url, nullptr, &type, reinterpret_cast<BYTE*>(title.data()), &got) !=
            ERROR_SUCCESS)
        title.assign(1, L'\0');
    record->pwcsUrl = CopyForCaller(url);
    record->pwcsTitle = CopyForCaller(title.data());
    if (!record->pwcsUrl || !record->pwcsTitle) {
        ::CoTaskMemFree(record->pwcsUrl);
        ::CoTaskMemFree(record->pwcsTitle);
        record->pwcsUrl = record->pwcsTitle = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CHistoryStore::BindToObject(LPCOLESTR, REFIID, void** object)
{
    if (object)
        *object = nullptr;
    return Unexpected("IUrlHistoryStg::BindToObject");
}

STDMETHODIMP CHistoryStore::EnumUrls(IEnumSTATURL** urls)
{
    if (urls)
        *urls = nullptr;
    return Unexpected("IUrlHistoryStg::EnumUrls");
}

STDMETHODIMP CHistoryStore::AddUrlAndNotify(LPCOLESTR, LPCOLESTR, DWORD, BOOL, IOleCommandTarget*, IUnknown*)
{
    return Unexpected("IUrlHistoryStg2::AddUrlAndNotify");
}

STDMETHODIMP CHistoryStore::ClearHistory()
{
    const LONG error = ::SHDeleteKeyW(HKEY_CURRENT_USER, kVisitedKey);
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(error);
}

} // namespace history
