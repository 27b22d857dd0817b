// "Stop all animations": the movies, marquees and script timers of one frame's page stop.
#pragma once

#include "popup/page/frame_tracker.h"

#include <windows.h>

// The page-status kinds that were stopped (Flash movies; marquees, also for timers).
DWORD StopFrameAnimations(CFrameTracker& tracker);
