/*
 * Finds the add-on's toolbar from any window near it by climbing to the top-level frame and then
 * searching down the frame's tree by class name. The search for a second toolbar repeats this from
 * the desktop's top-level windows. Each step works on live window handles, and a missing window
 * ends the search with null or false.
 */
#include "foundation/window_finding.h"

#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/utilities.h"
#include "winlib/window_enum.h"

#include <string_view>

namespace {

bool ClassNameContains(HWND window, const char* part)
{
    char name[256];
    const int length = ::GetClassNameA(window, name, sizeof name);
    if (length <= 0)
        return false;
    return ContainsNoCase(std::string_view(name, static_cast<size_t>(length)), part);
}

// Leaves out the fallback class that FindToolbar also accepts, so a window of that class never
// counts as another toolbar.
HWND FindToolbarOnly(HWND window)
{
    const HWND frame = FindTopLevelFrame(window);
    return frame ? FindDescendantByClass(frame, names::kToolbarClass) : nullptr;
}

} // namespace

HWND FindDescendantByClass(HWND root, const char* className)
{
    if (!root)
        return nullptr;
    // Most windows of a tree have no children: asked first, that saves them the search by
    // class, each question a round trip to the window server.
    const HWND first = ::GetWindow(root, GW_CHILD);
    if (!first)
        return nullptr;
    // Direct children are tried before any subtree, so a match at this level wins over a deeper
    // one under an earlier sibling.
    if (const HWND direct = ::FindWindowExA(root, nullptr, className, nullptr))
        return direct;
    for (HWND child = first; child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (const HWND found = FindDescendantByClass(child, className))
            return found;
    }
    return nullptr;
}

HWND FindTopLevelFrame(HWND window)
{
    HWND current = window;
    while (current) {
        const LONG_PTR style = ::GetWindowLongPtrA(current, GWL_STYLE);
        // Tested before the parent, because GetParent gives the owner of a popup and the climb
        // would leave the popup for the window behind it.
        if (style & WS_POPUP)
            return current;
        if (const HWND parent = ::GetParent(current)) {
            current = parent;
            continue;
        }
        if (style & WS_CHILD)
            return current;
        // GetParent does not report the owner of an overlapped window, so it is asked for
        // separately.
        const HWND owner = ::GetWindow(current, GW_OWNER);
        // Class names are compared without regard to case everywhere else too.
        if (owner && ClassNameContains(current, names::kGoogleNavClassPart)) {
            current = owner;
            continue;
        }
        return current;
    }
    return nullptr;
}

HWND FindToolbar(HWND window)
{
    if (const HWND toolbar = FindToolbarOnly(window))
        return toolbar;
    const HWND frame = FindTopLevelFrame(window);
    return frame ? FindDescendantByClass(frame, names::kCheckWindowClass) : nullptr;
}

bool IsWindowOfThisProcess(HWND window)
{
    DWORD process = 0;
    return window && ::GetWindowThreadProcessId(window, &process) && process == ::GetCurrentProcessId();
}

bool AnotherToolbarExists(HWND toolbar)
{
    bool found = false;
    winlib::ForEachTopLevelWindow([&](HWND topLevel) {
        const HWND other = FindToolbarOnly(topLevel);
        // Overwritten for each window, so the result stands only because the walk is told to stop
        // at the first hit. Several top-level windows may lead to the caller's own toolbar, which
        // is not counted.
        found = other && other != toolbar;
        return !found;
    });
    return found;
}

bool IsWithinWindowOfClass(HWND window, const char* className)
{
    // The window itself is tested first. For a popup GetParent gives the owner, so a popup owned
    // from inside such a window counts as within it.
    for (; window; window = ::GetParent(window)) {
        if (HasWindowClass(window, className))
            return true;
    }
    return false;
}
