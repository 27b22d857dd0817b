/*
 * Keeps one record for the whole process behind one lock. Writers look up the window's details
 * first and then store them under the lock; readers get a copy, so they hold no reference into the
 * record.
 */
#include "foundation/last_input_target.h"

#include "foundation/window_finding.h"
#include "winlib/critical_section.h"

#include <mutex>

namespace {

// The hooks of several browser threads write the record; a lock keeps a reader from seeing
// a window of one click with the class name of another.
winlib::CriticalSection& RecordLock()
{
    static winlib::CriticalSection lock;
    return lock;
}

LastInputTarget& Record()
{
    static LastInputTarget record;
    return record;
}

std::string ClassNameOf(HWND window)
{
    char name[257];
    const int length = ::GetClassNameA(window, name, sizeof name);
    return length > 0 ? std::string(name, length) : std::string();
}

} // namespace

LastInputTarget GetLastInputTarget()
{
    const std::lock_guard<winlib::CriticalSection> guard(RecordLock());
    // The returned copy is made before the guard is released, so its fields belong together.
    return Record();
}

void RecordMouseInputTarget(HWND window) noexcept
{
    try {
        // The lookups and the allocation come before the lock and before any field changes, so an
        // exception here leaves the record whole and other threads wait only for the assignments.
        std::string className = ClassNameOf(window);
        const HWND topLevel = FindTopLevelFrame(window);
        const std::lock_guard<winlib::CriticalSection> guard(RecordLock());
        LastInputTarget& record = Record();
        record.window = window;
        record.topLevel = topLevel;
        record.className = std::move(className);
    } catch (...) {
    }
}

void RecordKeyInputTarget(HWND focus) noexcept
{
    try {
        const HWND topLevel = FindTopLevelFrame(focus);
        const std::lock_guard<winlib::CriticalSection> guard(RecordLock());
        // className is left alone, so after a key press it may describe another window than the
        // one in window.
        LastInputTarget& record = Record();
        record.window = focus;
        record.topLevel = topLevel;
    } catch (...) {
    }
}

void ClearLastInputTarget() noexcept
{
    try {
        const std::lock_guard<winlib::CriticalSection> guard(RecordLock());
        Record() = LastInputTarget();
    } catch (...) {
    }
}
