#include "update_child.h"

#include "update/ic_update_parser.h"
#include "update/settings_update.h"

#include <objbase.h>

int RunUpdateChild()
{
    ::CoInitialize(nullptr);
    int result = 0;
    {
        CICUpdateParser parser("", nullptr);
        bool updated = false;
        if (const HANDLE ready = ::OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, kUpdateChildReady)) {
            ::ReleaseSemaphore(ready, 1, nullptr);
            ::CloseHandle(ready);
        }
        const int code = CSettingsUpdate(parser).UpdateNow(false, &updated);
        result = code != 0 ? 100 + code : updated ? kChildApplied : kChildFoundUnchanged;
    }
    ::CoUninitialize();
    return result;
}
