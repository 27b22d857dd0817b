// The hooks of a browser user-interface thread: a mouse and a keyboard hook that keep the
// LastInputTarget, and a window-creation hook that hands every window created on the thread
// to the creation handler (the dialog closer, a layer above, sets it at module start). Every band object takes one use of its thread's hooks and gives it back
// when it detaches; the hooks exist while a thread holds at least one use. The table of
// threads is shared by all threads of the process and guarded by the thread mutex.
#pragma once

#include <windows.h>

class CThreadHooks {
public:
    // Told of each window created on a hooked thread (HCBT_CREATEWND); never throws.
    using CreationHandler = void (*)(HWND window, const CREATESTRUCTA& creation) noexcept;
    static void SetCreationHandler(CreationHandler handler) noexcept;

    // The calling thread takes one use; the first installs its hooks.
    static void Acquire();
    // The calling thread gives back one use, if it holds any; the last removes its hooks.
    static void Release();
    // Number of uses the calling thread holds.
    static unsigned UsesOfCurrentThread();
    // Removes the hooks of every thread and forgets every record (the module unloads).
    static void RemoveAll();
    // Removes every hook but keeps the records, until Resume installs them again.
    static void Suspend();
    static void Resume();
};
