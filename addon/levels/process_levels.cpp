/*
 * Holds the level collection and its control for the whole process behind one lock. Code reaches
 * them through WithProcessLevels, which keeps the lock for as long as the work runs and refuses
 * when nothing has been made. Registration and removal go through a helper that first sets up COM
 * and makes or reloads the levels.
 */
#include "levels/process_levels.h"

#include "levels/level_keys.h"
#include "levels/present_settings.h"
#include "winlib/critical_section.h"

#include <ole2.h>

#include <memory>
#include <mutex>

namespace {

struct ProcessLevels {
    std::unique_ptr<CICLevelCollection> collection;
    // Built on the collection, so it is declared after it and destroyed before it.
    std::unique_ptr<CICLevelControl> control;
};

winlib::CriticalSection& Lock()
{
    static winlib::CriticalSection lock;
    return lock;
}

ProcessLevels& Levels()
{
    static ProcessLevels levels;
    return levels;
}

} // namespace

CICBrowserSettings& PresentSettings()
{
    static CICPresentSettings settings;
    return settings;
}

bool EnsureProcessLevels()
{
    const std::lock_guard<winlib::CriticalSection> held(Lock());
    ProcessLevels& levels = Levels();
    // Tested under the lock, so two threads starting together cannot both make the levels.
    if (levels.collection)
        return false;
    levels.collection = std::make_unique<CICLevelCollection>(PresentSettings());
    levels.control = std::make_unique<CICLevelControl>(*levels.collection, PresentSettings());
    return true;
}

void DestroyProcessLevels() noexcept
{
    const std::lock_guard<winlib::CriticalSection> held(Lock());
    ProcessLevels& levels = Levels();
    levels.control.reset();
    levels.collection.reset();
}

void ReloadProcessLevels()
{
    // Does nothing when this process has made no levels; they will be loaded when they are made.
    WithProcessLevels([](CICLevelCollection& collection, CICLevelControl&) { collection.LoadAll(); });
}

// Registration runs in the registering program, outside any browser: the zone manager
// needs COM on this thread, for as long as the work takes.
namespace {

void WithComAndLevels(const std::function<void(CICLevelCollection&)>& work)
{
    const HRESULT com = ::OleInitialize(nullptr);
    // Levels made earlier in this process may have been changed since by another.
    const bool fresh = EnsureProcessLevels();
    WithProcessLevels([&](CICLevelCollection& collection, CICLevelControl&) {
        if (!fresh)
            collection.LoadAll();
        work(collection);
    });
    // OleInitialize also succeeds when COM was already set up on this thread, and each success
    // needs its own OleUninitialize; a failure must not be balanced.
    if (SUCCEEDED(com))
        ::OleUninitialize();
}

} // namespace

void ApplyStoredCurrentLevel()
{
    WithComAndLevels([](CICLevelCollection& collection) {
        if (const CICLevelRecord* current = collection.RecordAtCurrentPosition())
            current->Apply(PresentSettings());
    });
}

void RestoreOriginalSettings()
{
    // Checked before the levels are made, because making them for a user without any could capture
    // and carry out settings.
    if (CountSubkeys(UserLevelsKey()) == 0)
        return;
    WithComAndLevels([](CICLevelCollection& collection) {
        if (collection.CurrentPosition() != collection.OriginalPosition())
            collection.ApplyOriginal();
    });
}

bool WithProcessLevels(const std::function<void(CICLevelCollection&, CICLevelControl&)>& work)
{
    const std::lock_guard<winlib::CriticalSection> held(Lock());
    ProcessLevels& levels = Levels();
    if (!levels.collection)
        return false;
    work(*levels.collection, *levels.control);
    return true;
}
