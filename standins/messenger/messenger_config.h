// How the Messenger stand-in is told to behave and where it keeps its record. Shared by
// the stand-in itself, the hwguard tests and the demo, so the names live in one place.
//
// The behaviour lives in the service's own "Parameters" key, where a real service keeps
// its settings; the stand-in reads it afresh at every start.
#pragma once

#include <windows.h>

namespace messenger_standin {

inline constexpr char kServiceName[] = "Messenger";
inline constexpr char kDisplayName[] = "Messenger";
inline constexpr char kServicesKey[] = "SYSTEM\\CurrentControlSet\\Services\\";
inline constexpr char kParametersSubkey[] = "\\Parameters";

// Values of the Parameters key.
inline constexpr char kStartModeValue[] = "StartMode";   // DWORD, StartMode
inline constexpr char kStopModeValue[] = "StopMode";     // DWORD, StopMode
inline constexpr char kStepsValue[] = "Steps";           // DWORD, checkpoints of a slow change
inline constexpr char kStepTimeValue[] = "StepTime";     // DWORD, ms between two checkpoints
inline constexpr char kWaitHintValue[] = "WaitHint";     // DWORD, ms reported with pending states
inline constexpr char kRecordFileValue[] = "RecordFile"; // string, file the record is appended to

enum class StartMode : DWORD {
    Normal = 0, // start pending with checkpoint 1, then running
    Slow = 1,   // start pending with checkpoints 1..Steps, StepTime apart, then running
    Stall = 2,  // start pending with checkpoint 1 until released or stopped
    Fail = 3,   // start pending with checkpoint 1, then stopped with a service error
};

enum class StopMode : DWORD {
    Normal = 0, // stop pending, then stopped
    Slow = 1,   // stop pending with checkpoints 1..Steps, StepTime apart, then stopped
    Stall = 2,  // stop pending with checkpoint 1 until released
    Refuse = 3, // does not accept the stop control while running
};

inline constexpr DWORD kDefaultSteps = 3;
inline constexpr DWORD kDefaultStepTime = 300;
inline constexpr DWORD kDefaultWaitHint = 1000;

// Signalling this event lets a stalled start or stop finish; a running stand-in that
// receives it stops by itself (the only way out for one that refuses the stop control).
inline constexpr char kReleaseEventName[] = "MessengerStandinRelease";

} // namespace messenger_standin
