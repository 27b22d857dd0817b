/*
 * Compares two interface pointers by asking both objects for IUnknown, the one interface whose
 * pointer COM keeps constant for an object's whole life.
 */
#include "popup/page/com_identity.h"

#include "winlib/com_ptr.h"

bool IsSameObject(IUnknown* a, IUnknown* b) noexcept
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    winlib::ComPtr<IUnknown> identityA;
    winlib::ComPtr<IUnknown> identityB;
    if (FAILED(a->QueryInterface(IID_IUnknown, identityA.put_void())) ||
        FAILED(b->QueryInterface(IID_IUnknown, identityB.put_void())))
        return false;
    return identityA.get() == identityB.get();
}
