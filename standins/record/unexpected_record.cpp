#include "unexpected_record.h"

#include "winlib/handles.h"

#include <string>
#include <vector>

namespace standins {

namespace {

constexpr char kUnexpectedCalls[] = "UnexpectedCalls";

void Record(const char* recordKey, const char* method)
{
    const std::string text = std::string("unexpected call ") + method;
    using Writer = void(WINAPI*)(const char*, int, const char*);
    const auto writer =
        reinterpret_cast<Writer>(::GetProcAddress(::GetModuleHandleA(nullptr), "BrowserTranscriptWrite"));
    if (writer)
        writer("unexpected", 0, text.c_str());

    winlib::RegKey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, recordKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                          key.put(), nullptr) != ERROR_SUCCESS)
        return;
    DWORD type = 0, size = 0;
    std::vector<char> list;
    if (::RegQueryValueExA(key.get(), kUnexpectedCalls, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_MULTI_SZ && size > 0) {
        list.resize(size);
        if (::RegQueryValueExA(key.get(), kUnexpectedCalls, nullptr, &type, reinterpret_cast<BYTE*>(list.data()),
                               &size) != ERROR_SUCCESS)
            list.clear();
        list.resize(size);
    }
    // Drop the list's closing terminators, append the name, close the list again.
    while (!list.empty() && list.back() == '\0')
        list.pop_back();
    if (!list.empty())
        list.push_back('\0');
    list.insert(list.end(), method, method + std::char_traits<char>::length(method));
    list.push_back('\0');
    list.push_back('\0');
    ::RegSetValueExA(key.get(), kUnexpectedCalls, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list.data()),
                     static_cast<DWORD>(list.size()));
}

} // namespace

void RecordUnexpectedCall(const char* recordKey, const char* method) noexcept
{
    try {
        Record(recordKey, method);
    } catch (...) {
        // Recording is best effort; the caller still learns the method is missing.
    }
}

} // namespace standins
