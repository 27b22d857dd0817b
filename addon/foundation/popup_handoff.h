// The description of a popup, carried from the browser window that requested it to the
// window that shows or closes it, in one block of movable, shareable global memory.
//
// Byte layout, packed, little-endian:
//   0  4    origin window (the requesting browser window's toolbar)
//   4  4    popup category code
//   8  1    ask flag: 1 = ask the user, 0 = suppress without asking
//   9  n+1  origin page address, NUL-terminated
//   .  m+1  destination address, NUL-terminated
//   .  4    width of the popup's page area   } long form only
//   .  4    height of the popup's page area  }
// The short form (n+m+11 bytes) is the pending hand-off in DefData; the long form
// (n+m+19 bytes) travels with NotifyMsg code 8.
#pragma once

#include "winlib/handles.h"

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

// DefData is a 32-bit value. A handle goes into it only when it survives the round trip
// through 32 bits; otherwise nullopt (and for NULL, which DefData uses for "none").
std::optional<DWORD> HandleToDefData(HGLOBAL block);

// ---- Global memory blocks. ----

// A GMEM_MOVEABLE | GMEM_DDESHARE block holding the encoded record; empty on failure.
winlib::GlobalMemory CreatePopupHandoffBlock(const PopupHandoff& record);
std::optional<PopupHandoff> ReadPopupHandoff(HGLOBAL block);
std::optional<bool> ReadPopupHandoffAskFlag(HGLOBAL block);

// ---- The hand-off through DefData. ----

// Requesting side: stores the short form of the record as the pending hand-off unless one
// is already pending. False (nothing stored) when one is pending, the block cannot be made
// or its handle does not fit DefData's 32 bits, or the write fails.
bool StorePendingHandoff(const PopupHandoff& record);

// Receiving side, for the query window just created inside the new frame: takes the pending
// hand-off out of DefData and attaches it to the window as its hand-off property. Returns
// the record's origin window; NULL when nothing was pending, the window already carries a
// hand-off (the new one is then freed) or the block cannot be read.
HWND TakePendingHandoff(HWND queryWindow);

// The ask flag of the pending hand-off, or of the one a query window carries; false when
// there is none.
bool PendingHandoffAsks();
bool WindowHandoffAsks(HWND queryWindow);

// The query window's hand-off, read in full; the property is removed and the block freed.
std::optional<PopupHandoff> TakeWindowHandoff(HWND queryWindow);

// For a newly created toolbar: when no other top-level window holds a toolbar, a DefData
// value still there is a leftover of an earlier run whose handle belonged to another
// process. It is deleted, never used.
void DiscardStaleHandoff(HWND newToolbar);
