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

bool CMessagePump::Wait(DWORD ms)
{
    const DWORD started = ::GetTickCount();
    for (;;) {
        if (!ProcessMessages())
            return false;
        const DWORD elapsed = ::GetTickCount() - started;
        if (elapsed >= ms)
            return true;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool CMessagePump::WaitForMessages()
{
    ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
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
