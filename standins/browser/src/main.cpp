// browser.exe: plays the browser for the add-on, driven by a scenario file, or started
// with an address as the browser's own program is.
//
//   browser.exe [--transcript FILE] [--addon DLL] [--recording DLL] [--reset] SCENARIO.scn
//   browser.exe [--transcript FILE] URL
//
// Exit code 0 when every expectation held, 1 when one failed or the scenario is
// malformed (the line is named), 2 for a bad command line. With an address: 0 once its
// window has been closed, 1 when no window could be opened.
#include "environment.h"
#include "notimpl.h"
#include "browser_thread.h"
#include "page_store.h"
#include "scenario_parser.h"
#include "scenario_runner.h"
#include "viewer_record.h"
#include "transcript.h"
#include "window_registry.h"

#include <ole2.h>

#include <cstdio>
#include <set>
#include <string>

using namespace browser;

// The recording band (tests only) writes what it receives into the same transcript,
// so its records interleave with the browser's in true order.
extern "C" __declspec(dllexport) void WINAPI BrowserTranscriptWrite(const char* kind, int window, const char* text)
{
    if (!window)
        window = CWindowRegistry::Instance().NumberOfThread(::GetCurrentThreadId());
    Note(kind ? kind : "band", window, text ? text : "");
}

namespace {

std::string ExeFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

bool ReadFile(const std::string& path, std::string& text) { return CEnvironment::ReadTextFile(path, text); }

void PrintSummary()
{
    static const std::set<std::string> shown = {"window", "new-window", "dialog", "fullscreen", "refresh", "stop",
                                                "expect", "error", "setup", "press", "navigate", "picture", "unexpected"};
    int events = 0, dom = 0, band = 0;
    for (const TranscriptRecord& record : CTranscript::Instance().Records()) {
        events += record.kind == "event";
        dom += record.kind == "dom";
        band += record.kind == "band";
        if (shown.count(record.kind))
            std::printf("  [w%d] %s\n", record.window, record.text.c_str());
    }
    std::printf("  %d browser events, %d DOM events, %d recording-band records\n", events, dom, band);
}

int Usage()
{
    std::fprintf(stderr, "usage: browser.exe [--transcript FILE] [--addon DLL] [--recording DLL] [--reset] SCENARIO.scn\n"
                         "       browser.exe [--transcript FILE] [URL]\n");
    return 2;
}

bool IsScenarioPath(const std::string& arg)
{
    return arg.size() > 4 && lstrcmpiA(arg.c_str() + arg.size() - 4, ".scn") == 0;
}

void NoteUnexpectedCalls()
{
    NotImplSink() = [](const char* method) {
        Note("unexpected", CWindowRegistry::Instance().NumberOfThread(::GetCurrentThreadId()),
             kUnexpectedCall + std::string(method));
    };
}

// How the starter asked the first window to be shown (an install-time start hides it).
int StartupShowCommand()
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

// As the browser's program: one window on the address, with the bands registered as they
// are; the program ends when its windows are closed.
int OpenAddress(const std::string& url, std::string transcript)
{
    if (transcript.empty())
        transcript = ExeFolder() + "browser.transcript.jsonl";
    // One installation starts the browser's program more than once (the toolbar placement,
    // then the welcome page): each start adds to the transcript.
    if (!CTranscript::Instance().Open(transcript, true))
        std::fprintf(stderr, "%s: cannot write the transcript\n", transcript.c_str());
    static const Scenario noScenario;
    CPageStore::Set(&noScenario);
    NoteUnexpectedCalls();
    Note("setup", 0, "started with the address " + url);
    WindowOptions options;
    options.url = url;
    options.showCommand = StartupShowCommand();
    if (!CBrowserThread::Open(options))
        return 1;
    CWindowRegistry::Instance().WaitNoThreads(INFINITE);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string transcript, scenarioPath;
    RunnerPaths paths;
    paths.addon = ExeFolder() + "..\\..\\addon\\Adwarden.dll";
    paths.recording = ExeFolder() + "recording_band.dll";
    paths.viewer = ExeFolder() + viewer_recorder::kProgramName;
    bool reset = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--transcript" && i + 1 < argc)
            transcript = argv[++i];
        else if (arg == "--addon" && i + 1 < argc)
            paths.addon = argv[++i];
        else if (arg == "--recording" && i + 1 < argc)
            paths.recording = argv[++i];
        else if (arg == "--reset")
            reset = true;
        else if (!arg.empty() && arg[0] != '-' && scenarioPath.empty())
            scenarioPath = arg;
        else
            return Usage();
    }
    // Without an address the browser's program opens its start page, as when the add-on's
    // registration starts it to place the toolbar.
    if (scenarioPath.empty())
        return OpenAddress("about:blank", transcript);
    if (!IsScenarioPath(scenarioPath))
        return OpenAddress(scenarioPath, transcript);
    char full[MAX_PATH] = "";
    ::GetFullPathNameA(paths.addon.c_str(), MAX_PATH, full, nullptr);
    paths.addon = full;
    ::GetFullPathNameA(paths.recording.c_str(), MAX_PATH, full, nullptr);
    paths.recording = full;

    std::string text;
    if (!ReadFile(scenarioPath, text)) {
        std::fprintf(stderr, "%s: cannot read the scenario\n", scenarioPath.c_str());
        return 1;
    }
    Scenario scenario;
    try {
        scenario = ParseScenario(text);
    } catch (const ScenarioError& error) {
        std::printf("%s: %s\nscenario FAILED at line %d\n", scenarioPath.c_str(), error.what(), error.Line());
        return 1;
    }
    if (transcript.empty())
        transcript = scenarioPath.substr(0, scenarioPath.find_last_of('.')) + ".transcript.jsonl";
    paths.pictures = transcript.substr(0, transcript.find_last_of("\\/") + 1);
    if (!CTranscript::Instance().Open(transcript))
        std::fprintf(stderr, "%s: cannot write the transcript\n", transcript.c_str());

    if (reset) {
        const std::string error = CEnvironment::Reset();
        if (!error.empty()) {
            std::printf("%s: %s\nscenario FAILED before its first line\n", scenarioPath.c_str(), error.c_str());
            return 1;
        }
    }
    bool wantAddon = true, wantRecording = false;
    for (const Command& command : scenario.commands) {
        if (command.verb != "bands")
            continue;
        wantAddon = wantRecording = false;
        for (const Token& band : command.args)
            (band.text == "adwarden" ? wantAddon : wantRecording) = true;
    }
    CEnvironment::PrepareBands(paths.addon, paths.recording, wantAddon, wantRecording);
    CEnvironment::PrepareZones(ExeFolder() + "zones_standin.dll");
    CEnvironment::PrepareFlash(ExeFolder() + "flash_standin.dll");
    CEnvironment::PrepareHistory(ExeFolder() + "history_standin.dll");

    NoteUnexpectedCalls();
    CPageStore::Set(&scenario);
    CScenarioRunner runner(scenario, paths);
    int failed = runner.Run();

    // Whatever is still open goes as at `quit`.
    for (const WindowEntry& entry : CWindowRegistry::Instance().All())
        if (!entry.closed)
            ::PostMessageA(entry.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    CWindowRegistry::Instance().WaitNoThreads(20000);
    failed += runner.CheckUnexpectedCalls();

    std::printf("scenario %s\n", scenarioPath.c_str());
    PrintSummary();
    std::printf("transcript: %s\n", transcript.c_str());
    std::printf("expectations: %d passed, %d failed\n", runner.Passed(), failed);
    if (failed) {
        std::printf("scenario FAILED at line %d\n", runner.FirstFailedLine());
        std::fflush(stdout);
        return 1;
    }
    std::printf("scenario passed\n");
    std::fflush(stdout);
    return 0;
}
