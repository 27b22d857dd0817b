/*
 * Creates the browser's history object through COM and asks it to clear itself; COM must already
 * be initialised on the calling thread.
 */
#include "privacy/history_store.h"

#include "winlib/com_ptr.h"

#include <windows.h>
#include <shlguid.h>
#include <urlhist.h>

bool ClearHistoryStore()
{
    winlib::ComPtr<IUrlHistoryStg2> history;
    if (FAILED(::CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                  reinterpret_cast<void**>(history.put()))) ||
        !history)
        return false;
    return SUCCEEDED(history->ClearHistory());
}
