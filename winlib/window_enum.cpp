/*
 * Runs a C++ visitor over the top-level windows, carrying its exception past EnumWindows in a Walk
 * on the caller's stack.
 */
#include "winlib/window_enum.h"

#include <exception>

namespace winlib {

namespace {

struct Walk {
    const std::function<bool(HWND)>& visit;
    std::exception_ptr failure;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM param) noexcept
{
    Walk& walk = *reinterpret_cast<Walk*>(param);
    try {
        return walk.visit(window) ? TRUE : FALSE;
    } catch (...) {
        // Kept for ForEachTopLevelWindow to rethrow; FALSE stops the enumeration, so no later
        // visit can overwrite it.
        walk.failure = std::current_exception();
        return FALSE;
    }
}

} // namespace

void ForEachTopLevelWindow(const std::function<bool(HWND)>& visit)
{
    Walk walk{visit, nullptr};
    ::EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&walk));
    if (walk.failure)
        std::rethrow_exception(walk.failure);
}

} // namespace winlib
