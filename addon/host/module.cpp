#include "foundation/messages.h"
#include "foundation/shared_state.h"

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        GetSharedState();
        RegisterAddonMessages();
    }
    return TRUE;
}
