/*
 * Wraps both ends of WM_COPYDATA. The sender waits for the receiver's answer, so its buffer need
 * only live for the call; the receiver copies the content out of the message. The text functions
 * add and strip the NUL on top of the byte functions.
 */
#include "foundation/copy_data.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kCopyDataTimeoutMs = 2000;

} // namespace

bool SendCopyData(HWND to, HWND from, ULONG_PTR code, const void* data, size_t size)
{
    // cbData is a DWORD; a larger size would be cut by the cast below and send only part of the
    // data.
    if (size > MAXDWORD)
        return false;
    COPYDATASTRUCT copy{};
    copy.dwData = code;
    copy.cbData = static_cast<DWORD>(size);
    copy.lpData = const_cast<void*>(data);
    DWORD_PTR answer = 0;
    // Two things must hold: the call finished in time, and the receiver's window procedure
    // returned nonzero.
    return ::SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&copy),
                                 SMTO_NORMAL | SMTO_ABORTIFHUNG, kCopyDataTimeoutMs, &answer) != 0 &&
           answer != FALSE;
}

bool SendCopiedText(HWND to, HWND from, ULONG_PTR code, const std::string& text)
{
    // The terminator travels too, so that a receiver of an older kind reads a proper string.
    return SendCopyData(to, from, code, text.c_str(), std::strlen(text.c_str()) + 1);
}

std::optional<CopiedData> CopiedDataOf(LPARAM lParam)
{
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!copy)
        return std::nullopt;
    CopiedData result;
    result.code = copy->dwData;
    if (copy->lpData && copy->cbData) {
        const auto* bytes = static_cast<const BYTE*>(copy->lpData);
        // The system's copy is valid only while the message is being handled, so the bytes are
        // taken over here.
        result.bytes.assign(bytes, bytes + copy->cbData);
    }
    return result;
}

std::optional<CopiedText> CopiedTextOf(LPARAM lParam)
{
    std::optional<CopiedData> data = CopiedDataOf(lParam);
    if (!data)
        return std::nullopt;
    CopiedText result;
    result.code = data->code;
    // Without a NUL the search ends at the end of the bytes, so an unterminated text is taken
    // whole and never read past.
    const auto end = std::find(data->bytes.begin(), data->bytes.end(), BYTE{0});
    result.text.assign(data->bytes.begin(), end);
    return result;
}
