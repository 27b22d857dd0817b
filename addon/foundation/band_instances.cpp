#include "foundation/band_instances.h"

#include "foundation/names.h"
#include "foundation/shared_state.h"
#include "foundation/sp_mutex.h"

namespace {

CSPMutex& ThreadMutex()
{
    static CSPMutex mutex(names::kThreadMutex);
    return mutex;
}

} // namespace

void AttachBandInstance()
{
    const CSPMutexLock lock(ThreadMutex());
    ++GetSharedState().nBandInstances;
}

bool DetachBandInstance()
{
    const CSPMutexLock lock(ThreadMutex());
    DWORD& count = GetSharedState().nBandInstances;
    const DWORD old = count;
    // An unmatched detach must not wrap the count round to four billion bands.
    if (old != 0)
        count = old - 1;
    return old == 1;
}
