// The description of a popup, carried from the browser window that requested it to the
// window that shows or closes it.
//
// Byte layout, packed, little-endian:
//   0  4    origin window (the requesting browser window's toolbar)
//   4  4    popup category code
//   8  1    ask flag: 1 = ask the user, 0 = suppress without asking
//   9  n+1  origin page address, NUL-terminated
//   .  m+1  destination address, NUL-terminated
//   .  4    width of the popup's page area   } long form only
//   .  4    height of the popup's page area  }
// The short form (n+m+11 bytes) is the pending hand-off; the long form (n+m+19 bytes)
// travels to the origin toolbar as its last popup (WM_COPYDATA with kNotifyPopupSuppressed).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct PopupHandoff {
    HWND originWindow = nullptr;
    DWORD category = 0;
    bool ask = false;
    std::string originAddress;
    std::string destinationAddress;
    bool hasSize = false; // the long form
    DWORD width = 0;
    DWORD height = 0;

    bool operator==(const PopupHandoff& other) const;
};

// ---- Pure encoding. ----

// The short form when record.hasSize is false, else the long form.
std::vector<BYTE> EncodePopupHandoff(const PopupHandoff& record);
// nullopt when the bytes are too short or an address is not terminated. Fewer than
// eight bytes after the destination (a rounded-up block) are no size: the record is short.
std::optional<PopupHandoff> DecodePopupHandoff(const BYTE* data, size_t size);
// The ask flag alone; nullopt when the bytes are too short to hold it.
std::optional<bool> DecodePopupHandoffAskFlag(const BYTE* data, size_t size);

// ---- The pending hand-off. ----
//
// Between a decision and the birth of the popup's frame the record waits in the memory of
// the deciding process, beside the one-shot hook that only acts in that process. DefData,
// which every copy of the add-on of the user shares (other browser processes, the other
// bitness), carries only a marker: the second it was written (high word, from the system
// tick count) and a serial (low word). A nonzero DefData means "a popup is on its way"
// to every copy; only the process that wrote the marker can take the record, and a value
// it did not write is never used as an address or a handle.

// Seconds a pending hand-off waits for its frame. A browser that crashed, or a request
// that another sink took over so that no frame came, must not keep the slot (and hide
// some later, unrelated window).
inline constexpr DWORD kHandoffLifetimeSeconds = 5;

// The marker for a hand-off written at the given second (of the tick count); never 0.
DWORD MakeHandoffMarker(DWORD nowSeconds, DWORD serial);
// Whether a marker found in DefData is older than the lifetime. Any DWORD may be there
// (another copy's marker, a leftover of an older version): only its time part is read.
bool HandoffMarkerExpired(DWORD marker, DWORD nowSeconds);

// Requesting side: keeps the record and writes a new marker to DefData, unless a live one
// is there. False (nothing stored) when one is pending or the write fails.
bool StorePendingHandoff(const PopupHandoff& record);

// Receiving side, in the creation hook of this process: the pending record, taken, when
// DefData still holds this process's live marker (DefData is then deleted); nullopt
// otherwise. The record is the short form.
std::optional<PopupHandoff> TakePendingHandoff();

// The ask flag of this process's pending hand-off; false when there is none.
bool PendingHandoffAsks();

// For a newly created toolbar: when no other top-level window holds a toolbar, a DefData
// value still there is a leftover of an earlier run. It is deleted, never used.
void DiscardStaleHandoff(HWND newToolbar);
