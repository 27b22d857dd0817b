// Carries out a parsed scenario from the process's main thread, which owns no
// window: it starts browser windows, moves the real mouse and keyboard, presses
// dialog buttons and checks the expectations, waiting after each step until the
// browser has settled.
#pragma once

#include "scenario.h"
#include "screenshot.h"

#include <windows.h>

#include <map>
#include <set>
#include <string>

namespace browser {

struct RunnerPaths {
    std::string addon;      // Adwarden.dll
    std::string recording;  // recording_band.dll
    std::string viewer;     // viewer_recorder.exe, the stand-in source viewer
    std::string pictures;   // folder of the `screenshot` pictures, ending in a separator
};

class CScenarioRunner {
public:
    CScenarioRunner(const Scenario& scenario, RunnerPaths paths) : m_scenario(scenario), m_paths(std::move(paths)) {}

    // Runs every command; returns the number of failed lines.
    int Run();
    // After the browser ended: every call that reached an unimplemented method of the
    // stand-in and no `expect unexpected-call` named fails the run. Returns their number.
    int CheckUnexpectedCalls();
    int FirstFailedLine() const noexcept { return m_firstFailedLine; }
    int Passed() const noexcept { return m_passed; }

private:
    void Execute(const Command& command);
    void Expect(const Command& command);
    // `expect reg`: any value of HKCU or HKLM.
    void ExpectReg(const Command& command);
    void ExpectZonePolicy(const Command& command);
    // The value is the number, the "quoted text", or `absent` as wanted says.
    // A counted expectation: args[first] is the number, or "setting" NAME whose value it is.
    void ExpectCount(const Command& command, std::size_t first, std::size_t actual);
    void ExpectValue(const Command& command, HKEY root, const std::string& key, const std::string& name,
                     const Token& wanted);
    void Fail(const Command& command, const std::string& why);
    void Fail(int line, const std::string& source, const std::string& why);
    void Pass(const Command& command);
    HWND CurrentFrame(const Command& command);
    void Click(const Command& command, bool press);
    void Press(const Command& command);
    // Names the viewer recorder as the add-on's source viewer, recording into a fresh file.
    void UseViewerRecorder(const Command& command);
    // Until the file holds the text at least N times (at most 30 s).
    void WaitForFile(const Command& command);
    void SelectTab(const Command& command);
    void CloseWindow(int number);
    void Settle();
    void Screenshot(const Command& command);

    // ---- A window's list view and buttons (scenario_window.cpp) ----
    void SelectRow(const Command& command);
    void ExpectWindow(const Command& command);

    // ---- The add-on's toolbar in the current window (scenario_toolbar.cpp) ----
    void ToolbarCommand(const Command& command);
    void ExpectToolbar(const Command& command);
    void ExpectMenu(const Command& command);
    // Clicks the button, or (click false) only rests the mouse on it until its tooltip shows.
    void ExpectCursor(const Command& command);
    bool ClickToolbarButton(const Command& command, UINT id, bool click = true);
    HWND OpenMainMenu(const Command& command, HMENU& menu);
    void CloseMenu(HWND menuWindow);
    void MoveSlider(const Command& command, int position);

    const Scenario& m_scenario;
    RunnerPaths m_paths;
    int m_current = 0;
    int m_firstFailedLine = 0;
    int m_failed = 0;
    int m_passed = 0;
    std::map<std::string, Picture> m_pictures; // by name
    std::set<std::string> m_expectedCalls;     // `expect unexpected-call` methods
};

} // namespace browser
