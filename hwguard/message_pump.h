// The program's one message loop, and the waits that keep it turning: the service waits
// must let the window repaint and the progress timer tick.
#pragma once

#include <windows.h>

namespace hwguard {

class CMessagePump {
public:
    // Modeless dialogs get their keyboard handling (Esc, Tab) from IsDialogMessage.
    static void AddDialog(HWND dialog);
    static void RemoveDialog(HWND dialog);

    // Dispatches every message waiting now. False when WM_QUIT came; it is posted again so
    // that the main loop sees it too.
    static bool ProcessMessages();
    // Waits `ms` milliseconds while dispatching messages. False when WM_QUIT came.
    static bool Wait(DWORD ms);
    // Waits for the next message, then dispatches every message waiting. False when WM_QUIT
    // came.
    static bool WaitForMessages();
    // Runs until WM_QUIT and returns its exit code.
    static int Run();

private:
    static void Dispatch(MSG& message);
};

} // namespace hwguard
