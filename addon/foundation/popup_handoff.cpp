#include "foundation/popup_handoff.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/window_finding.h"

#include <cstring>

namespace {

constexpr size_t kFlagOffset = 8;
constexpr size_t kAddressOffset = 9;

void AppendDword(std::vector<BYTE>& bytes, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(value >> shift));
}

DWORD DwordAt(const BYTE* data)
{
    return static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 | static_cast<DWORD>(data[2]) << 16 |
           static_cast<DWORD>(data[3]) << 24;
}

void AppendString(std::vector<BYTE>& bytes, const std::string& text)
{
    // An embedded NUL would end the address early for every reader; cut it there.
    bytes.insert(bytes.end(), text.begin(), text.begin() + std::strlen(text.c_str()));
    bytes.push_back(0);
}

// The NUL-terminated text at offset; advances offset past the NUL.
std::optional<std::string> StringAt(const BYTE* data, size_t size, size_t& offset)
{
    const void* end = offset < size ? std::memchr(data + offset, 0, size - offset) : nullptr;
    if (!end)
        return std::nullopt;
    const size_t length = static_cast<const BYTE*>(end) - (data + offset);
    std::string text(reinterpret_cast<const char*>(data + offset), length);
    offset += length + 1;
    return text;
}

HGLOBAL PendingHandle()
{
    const DWORD value = ReadSetting(setting::DefData);
    return value ? static_cast<HGLOBAL>(ULongToHandle(value)) : nullptr;
}

} // namespace

bool PopupHandoff::operator==(const PopupHandoff& other) const
{
    return originWindow == other.originWindow && category == other.category && ask == other.ask &&
           originAddress == other.originAddress && destinationAddress == other.destinationAddress &&
           hasSize == other.hasSize && (!hasSize || (width == other.width && height == other.height));
}

std::vector<BYTE> EncodePopupHandoff(const PopupHandoff& record)
{
    std::vector<BYTE> bytes;
    AppendDword(bytes, HandleToUlong(record.originWindow)); // window handles are 32-bit on x64 too
    AppendDword(bytes, record.category);
    bytes.push_back(record.ask ? 1 : 0);
    AppendString(bytes, record.originAddress);
    AppendString(bytes, record.destinationAddress);
    if (record.hasSize) {
        AppendDword(bytes, record.width);
        AppendDword(bytes, record.height);
    }
    return bytes;
}

std::optional<PopupHandoff> DecodePopupHandoff(const BYTE* data, size_t size)
{
    if (!data || size < kAddressOffset)
        return std::nullopt;
    PopupHandoff record;
    record.originWindow = static_cast<HWND>(ULongToHandle(DwordAt(data)));
    record.category = DwordAt(data + 4);
    record.ask = data[kFlagOffset] != 0;
    size_t offset = kAddressOffset;
    auto origin = StringAt(data, size, offset);
    if (!origin)
        return std::nullopt;
    auto destination = StringAt(data, size, offset);
    if (!destination)
        return std::nullopt;
    record.originAddress = std::move(*origin);
    record.destinationAddress = std::move(*destination);
    if (size - offset >= 8) {
        record.hasSize = true;
        record.width = DwordAt(data + offset);
        record.height = DwordAt(data + offset + 4);
    }
    return record;
}

std::optional<bool> DecodePopupHandoffAskFlag(const BYTE* data, size_t size)
{
    if (!data || size <= kFlagOffset)
        return std::nullopt;
    return data[kFlagOffset] != 0;
}

// On x64 an HGLOBAL is 64 bits wide but DefData keeps the 32-bit format that every copy
// of the add-on (32-bit ones included) understands. A handle that does not survive the
// round trip is never truncated: the hand-off is refused exactly as if one were pending,
// and the popup's frame is then handled as a frame without a record. Under Wine and on
// Windows, movable-memory handles of a 64-bit process lie below 4 GB in practice, so the
// refusal is a safety net, not the usual path.
std::optional<DWORD> HandleToDefData(HGLOBAL block)
{
    const DWORD value = HandleToUlong(block);
    if (value == 0 || ULongToHandle(value) != block)
        return std::nullopt;
    return value;
}

winlib::GlobalMemory CreatePopupHandoffBlock(const PopupHandoff& record)
{
    const std::vector<BYTE> bytes = EncodePopupHandoff(record);
    winlib::GlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size()));
    if (!block)
        return block;
    const winlib::GlobalLockGuard<BYTE> lock(block.get());
    if (!lock)
        return winlib::GlobalMemory();
    std::memcpy(lock.get(), bytes.data(), bytes.size());
    return block;
}

std::optional<PopupHandoff> ReadPopupHandoff(HGLOBAL block)
{
    const winlib::GlobalLockGuard<BYTE> lock(block);
    if (!lock)
        return std::nullopt;
    return DecodePopupHandoff(lock.get(), lock.size());
}

std::optional<bool> ReadPopupHandoffAskFlag(HGLOBAL block)
{
    const winlib::GlobalLockGuard<BYTE> lock(block);
    if (!lock)
        return std::nullopt;
    return DecodePopupHandoffAskFlag(lock.get(), lock.size());
}

bool StorePendingHandoff(const PopupHandoff& record)
{
    PopupHandoff shortForm = record;
    shortForm.hasSize = false;
    winlib::GlobalMemory block = CreatePopupHandoffBlock(shortForm);
    if (!block)
        return false;
    // Check and write are two steps: two popups requested at the same instant may both
    // find the slot free, and the second write wins. The loser's block is then never freed
    // by a receiver; that race is as old as the format and costs a few bytes.
    if (ReadSetting(setting::DefData) != 0)
        return false;
    const std::optional<DWORD> value = HandleToDefData(block.get());
    if (!value || !WriteSetting(setting::DefData, *value))
        return false;
    block.release(); // the receiving query window owns it now
    return true;
}

HWND TakePendingHandoff(HWND queryWindow)
{
    const HGLOBAL pending = PendingHandle();
    if (!pending)
        return nullptr;
    DeleteSetting(setting::DefData);
    winlib::GlobalMemory block(pending);
    if (::GetPropA(queryWindow, names::kHandoffProperty))
        return nullptr; // the window already has its record; this one is freed
    const std::optional<PopupHandoff> record = ReadPopupHandoff(block.get());
    if (!record || !::SetPropA(queryWindow, names::kHandoffProperty, block.get()))
        return nullptr;
    block.release(); // owned by the window property now
    return record->originWindow;
}

bool PendingHandoffAsks()
{
    const HGLOBAL pending = PendingHandle();
    return pending && ReadPopupHandoffAskFlag(pending).value_or(false);
}

bool WindowHandoffAsks(HWND queryWindow)
{
    const HGLOBAL block = static_cast<HGLOBAL>(::GetPropA(queryWindow, names::kHandoffProperty));
    return block && ReadPopupHandoffAskFlag(block).value_or(false);
}

std::optional<PopupHandoff> TakeWindowHandoff(HWND queryWindow)
{
    const winlib::GlobalMemory block(static_cast<HGLOBAL>(::RemovePropA(queryWindow, names::kHandoffProperty)));
    if (!block)
        return std::nullopt;
    return ReadPopupHandoff(block.get());
}

void DiscardStaleHandoff(HWND newToolbar)
{
    if (!AnotherToolbarExists(newToolbar))
        DeleteSetting(setting::DefData);
}
