// Texts and records that windows hand each other. They travel as WM_COPYDATA, which the
// system copies into the receiving process: the receiver reads only what was copied, and
// no window ever owns, reads or frees memory that another window names.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Sends the bytes with the code (COPYDATASTRUCT::dwData) from one window to another; true
// when the receiver took them. A receiver that hangs is given up after two seconds.
bool SendCopyData(HWND to, HWND from, ULONG_PTR code, const void* data, size_t size);
bool SendCopiedText(HWND to, HWND from, ULONG_PTR code, const std::string& text);

struct CopiedData {
    ULONG_PTR code = 0;
    std::vector<BYTE> bytes;
};
struct CopiedText {
    ULONG_PTR code = 0;
    std::string text; // up to the first NUL
};

// What a WM_COPYDATA message brought (its lParam); nullopt without a structure.
std::optional<CopiedData> CopiedDataOf(LPARAM lParam);
std::optional<CopiedText> CopiedTextOf(LPARAM lParam);
