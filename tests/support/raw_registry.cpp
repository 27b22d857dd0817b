/*
 * Writes and reads registry values with the plain registry API, opening and closing the key within
 * each call. The typed setters go through RawSet, which creates the settings key if need be, while
 * the queries only open a key and never create one.
 */
#include "support/raw_registry.h"

#include <gtest/gtest.h>

namespace test {

void RawSet(HKEY root, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    // A failed ASSERT_EQ returns from the function, so the write and the close below are not
    // reached without an open key.
    ASSERT_EQ(::RegCreateKeyExA(root, names::kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

void RawSetDword(HKEY root, const char* name, DWORD value)
{
    RawSet(root, name, REG_DWORD, &value, sizeof value);
}

void RawSetString(HKEY root, const char* name, const std::string& value)
{
    // The size of REG_SZ data includes the terminating null: "abc" is written as 4 bytes.
    RawSet(root, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

std::optional<RawValue> RawQuery(HKEY root, const char* keyPath, const char* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // With no buffer the call only reports type and size; the second call then fills bytes, which
    // for a string keeps any stored terminator.
    LONG status = ::RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.bytes.resize(size);
        status = ::RegQueryValueExA(key, name, nullptr, &value.type, value.bytes.data(), &size);
    }
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool RawKeyExists(HKEY root, const char* keyPath)
{
    HKEY key = nullptr;
    // The answer is also false for a key that exists but cannot be opened with KEY_QUERY_VALUE.
    if (::RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

} // namespace test
