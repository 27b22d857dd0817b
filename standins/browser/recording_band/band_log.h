// Where the recording band writes: into the browser stand-in's transcript when it is
// hosted by it (the browser exports BrowserTranscriptWrite), else to the debugger.
#pragma once

#include <windows.h>

#include <string>

namespace recording {

inline void Log(const std::string& text)
{
    using Writer = void(WINAPI*)(const char*, int, const char*);
    static const Writer writer =
        reinterpret_cast<Writer>(::GetProcAddress(::GetModuleHandleA(nullptr), "BrowserTranscriptWrite"));
    if (writer)
        writer("band", 0, ("recording band: " + text).c_str());
    else
        ::OutputDebugStringA(("recording band: " + text + "\n").c_str());
}

// What a test configures under HKCU "Software\AdwardenTest\RecordingBand".
std::string ConfigString(const char* name);

} // namespace recording
