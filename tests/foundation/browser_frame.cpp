/*
 * Builds nested recording windows and finds the innermost again by class name.
 */
#include "browser_frame.h"

#include "foundation/names.h"
#include "support/recording_window.h"

HWND CreateBrowserFrame()
{
    const HWND frame = test::CreateRecordingWindow("AdwTestFrame", nullptr, WS_OVERLAPPEDWINDOW);
    const HWND rebar = test::CreateRecordingWindow("AdwTestRebar", frame, WS_CHILD);
    test::CreateRecordingWindow(names::kToolbarClass, rebar, WS_CHILD);
    return frame;
}

HWND ToolbarOf(HWND frame)
{
    // FindWindowEx searches direct children only, so the rebar has to be found before the toolbar
    // inside it.
    return ::FindWindowExA(::FindWindowExA(frame, nullptr, "AdwTestRebar", nullptr), nullptr, names::kToolbarClass,
                           nullptr);
}
