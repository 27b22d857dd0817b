/*
 * Runs one child role and turns its outcome into the process exit code that the parent test
 * compares. Window handles, an address and a block handle arrive as hexadecimal text and are
 * passed on as plain numbers; the address is not dereferenced here, since it means something only
 * in the parent's address space. The hand-off role instead stores a record, signals the parent and
 * then blocks.
 */
#include "hostile_peer.h"

#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "winlib/handles.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// Base 16, matching the %llx the parent prints with: "1f0" gives 496. Text that does not start
// with a hexadecimal number gives 0.
ULONG_PTR Number(const char* text)
{
    return static_cast<ULONG_PTR>(std::strtoull(text, nullptr, 16));
}

template <typename T>
T Handle(const char* text)
{
    return reinterpret_cast<T>(Number(text));
}

int NameMemory(HWND toolbar, HWND query, HWND frame, ULONG_PTR pointer, ULONG_PTR handle)
{
    for (const ULONG_PTR named : {pointer, handle}) {
        // The second send repeats a value the toolbar was already given, so a receiver that kept
        // the first and freed it on replacement would be caught here.
        for (int time = 0; time < 2; ++time)
            ::SendMessageA(toolbar, NotifyMsg(), named, kNotifyPopupSuppressed);
        ::SendMessageA(query, PopupStateMsg(), kQueryPopupNavigates, static_cast<LPARAM>(named));
        ::SetPropA(frame, names::kWindowSizeProperty, reinterpret_cast<HANDLE>(named));
    }
    return SendCopiedText(query, nullptr, kQueryPopupNavigates, "http://forged.example/") ? 4 : 0;
}

int HandOffAndHang(const char* eventName)
{
    PopupHandoff record;
    record.category = kCategoryAutomatic;
    record.originAddress = "http://crashing.example/";
    record.destinationAddress = "http://ads.example/never-born";
    if (!StorePendingHandoff(record))
        return 2;
    // Opening does not create the event, so the parent must have made it first. It is set only
    // after the record is stored, so a parent that wakes can count on the hand-off being in place.
    const winlib::KernelHandle stored(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!stored || !::SetEvent(stored.get()))
        return 3;
    ::Sleep(INFINITE);
    return 0;
}

} // namespace

int RunHostilePeer(int argc, char** argv)
{
    const std::string role = argv[0];
    if (role == "name-memory" && argc == 6)
        return NameMemory(Handle<HWND>(argv[1]), Handle<HWND>(argv[2]), Handle<HWND>(argv[3]), Number(argv[4]),
                          Number(argv[5]));
    if (role == "write-defdata" && argc == 2)
        return WriteSetting(setting::DefData, static_cast<DWORD>(Number(argv[1]))) ? 0 : 2;
    if (role == "hand-off-and-hang" && argc == 2)
        return HandOffAndHang(argv[1]);
    return 100;
}
