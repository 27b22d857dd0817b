#include "message_pump.h"

#include <algorithm>
#include <vector>

namespace hwguard {
namespace {

std::vector<HWND>& Dialogs()
{
    static std::vector<HWND> dialogs;
    return dialogs;
}

} // namespace

void CMessagePump::AddDialog(HWND dialog)
{
    Dialogs().push_back(dialog);
}

void CMessagePump::RemoveDialog(HWND dialog)
{
    auto& dialogs = Dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
}

void CMessagePump::Dispatch(MSG& message)
{
    for (HWND dialog : Dialogs())
        if (::IsDialogMessageA(dialog, &message))
            return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

bool CMessagePump::ProcessMessages()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        Dispatch(message);
    }
    return true;
}

// The waits use MsgWaitForMultipleObjects: its Ex form, which can also wake for input that
// was seen but left in the queue, is missing on Windows 95. Every message is taken off the
// queue before a wait, so none is left behind.
bool CMessagePump::Wait(DWORD ms)
{
    const DWORD started = ::GetTickCount();
    for (;;) {
        if (!ProcessMessages())
            return false;
        const DWORD elapsed = ::GetTickCount() - started;
        if (elapsed >= ms)
            return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}

bool CMessagePump::WaitForMessages()
{
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    return ProcessMessages();
}

int CMessagePump::Run()
{
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0)
        Dispatch(message);
    return static_cast<int>(message.wParam);
}

} // namespace hwguard
