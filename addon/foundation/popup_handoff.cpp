#include "foundation/popup_handoff.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/window_finding.h"
#include "winlib/critical_section.h"

#include <cstring>
#include <mutex>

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

// The record waiting for its frame, with the marker that DefData holds for it.
struct PendingRecord {
    DWORD marker = 0;
    PopupHandoff record;
};

winlib::CriticalSection& PendingLock()
{
    static winlib::CriticalSection lock;
    return lock;
}

std::optional<PendingRecord>& Pending()
{
    static std::optional<PendingRecord> pending;
    return pending;
}

DWORD NowSeconds()
{
    return ::GetTickCount() / 1000;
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

DWORD MakeHandoffMarker(DWORD nowSeconds, DWORD serial)
{
    const DWORD marker = (nowSeconds & 0xFFFF) << 16 | (serial & 0xFFFF);
    return marker != 0 ? marker : 1;
}

bool HandoffMarkerExpired(DWORD marker, DWORD nowSeconds)
{
    // The time part wraps every 18 hours; the difference is taken within that circle.
    const DWORD age = ((nowSeconds & 0xFFFF) - (marker >> 16)) & 0xFFFF;
    return age > kHandoffLifetimeSeconds;
}

bool StorePendingHandoff(const PopupHandoff& record)
{
    static DWORD serial = ::GetCurrentProcessId();
    const std::lock_guard<winlib::CriticalSection> guard(PendingLock());
    // Check and write are two steps: two processes deciding at the same instant may both
    // find the slot free, and the second write wins. The loser's hook then finds a marker
    // it did not write and leaves its frame alone.
    const DWORD now = NowSeconds();
    const DWORD found = ReadSetting(setting::DefData);
    if (found != 0 && !HandoffMarkerExpired(found, now))
        return false;
    const DWORD marker = MakeHandoffMarker(now, ++serial);
    if (!WriteSetting(setting::DefData, marker))
        return false;
    PendingRecord pending;
    pending.marker = marker;
    pending.record = record;
    pending.record.hasSize = false;
    Pending() = std::move(pending);
    return true;
}

std::optional<PopupHandoff> TakePendingHandoff()
{
    const std::lock_guard<winlib::CriticalSection> guard(PendingLock());
    std::optional<PendingRecord>& pending = Pending();
    if (!pending)
        return std::nullopt;
    const DWORD found = ReadSetting(setting::DefData);
    if (found != pending->marker) {
        // Another copy's popup is on its way, or ours was given up: ours is not coming.
        pending.reset();
        return std::nullopt;
    }
    DeleteSetting(setting::DefData);
    std::optional<PopupHandoff> record;
    if (!HandoffMarkerExpired(found, NowSeconds()))
        record = std::move(pending->record);
    pending.reset();
    return record;
}

bool PendingHandoffAsks()
{
    const std::lock_guard<winlib::CriticalSection> guard(PendingLock());
    const std::optional<PendingRecord>& pending = Pending();
    return pending && pending->record.ask;
}

void DiscardStaleHandoff(HWND newToolbar)
{
    if (!AnotherToolbarExists(newToolbar))
        DeleteSetting(setting::DefData);
}
