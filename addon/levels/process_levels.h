// The process's levels: one collection, the present settings it reads and writes, and the
// control that changes what is in force. They live from the first band of the process to
// the module's end, and every browser thread of the process shares them, one at a time.
//
// Loading may capture and carry out settings through the zone manager (COM) at a user's
// first start, so it never runs while the module loads: the first band makes them on its
// browser thread.
#pragma once

#include "levels/ic_level_collection.h"
#include "levels/ic_level_control.h"

#include <functional>

// Makes and loads them unless they exist; true when it made them.
bool EnsureProcessLevels();
// Destroys them; at module end.
void DestroyProcessLevels() noexcept;
// The levels were edited in some process: loads them again from the user's level keys.
void ReloadProcessLevels();

// Runs the work with the process's levels while no other thread of the process uses them;
// false (and nothing runs) before they are made or after they are destroyed. A question
// the work asks keeps the other threads' level work waiting until it is answered.
bool WithProcessLevels(const std::function<void(CICLevelCollection&, CICLevelControl&)>& work);

// Registration: the current level (the stored "CurrentLevel", whether or not the original
// level is on the slider) is carried out, so that the browser's settings match it.
void ApplyStoredCurrentLevel();
// Removal: the browser gets back the settings found at installation, unless the original
// level is current already. Nothing happens for a user who never had levels.
void RestoreOriginalSettings();

// The settings the switches stand for, as the add-on reads and writes them.
CICBrowserSettings& PresentSettings();
