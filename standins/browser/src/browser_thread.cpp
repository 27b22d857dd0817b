#include "browser_thread.h"

#include "activity.h"
#include "transcript.h"
#include "window_registry.h"

#include "winlib/handles.h"

#include <ole2.h>

#include <memory>

namespace browser {

namespace {

struct StartInfo {
    WindowOptions options;
    winlib::KernelHandle created;
    int number = 0;
};

DWORD WINAPI ThreadMain(void* parameter)
{
    auto* info = static_cast<StartInfo*>(parameter); // owned by the opener until `created` is set
    const WindowOptions options = info->options;
    // Held from before the opener returns until the first navigation holds its own.
    CActivityToken starting;
    const HRESULT hr = ::OleInitialize(nullptr);
    {
        CBrowserWindow window;
        const bool created = SUCCEEDED(hr) && window.Create(options);
        info->number = created ? window.Number() : 0;
        ::SetEvent(info->created.get());
        info = nullptr;
        if (created) {
            window.Start(options);
            starting.Release();
            MSG message;
            while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
                if (window.TranslateAccelerator(&message))
                    continue;
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
        }
    }
    if (SUCCEEDED(hr))
        ::OleUninitialize();
    CWindowRegistry::Instance().ThreadEnded();
    return 0;
}

} // namespace

int CBrowserThread::Open(const WindowOptions& options)
{
    auto info = std::make_unique<StartInfo>();
    info->options = options;
    info->created.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!info->created)
        return 0;
    CWindowRegistry::Instance().ThreadStarted();
    DWORD id = 0;
    winlib::KernelHandle thread(::CreateThread(nullptr, 0, ThreadMain, info.get(), 0, &id));
    if (!thread) {
        CWindowRegistry::Instance().ThreadEnded();
        return 0;
    }
    // Serve messages sent to this thread while waiting, never posted ones: a window
    // being created may call back into its opener (hooks, owner lookups).
    HANDLE wait = info->created.get();
    for (;;) {
        const DWORD result = ::MsgWaitForMultipleObjects(1, &wait, FALSE, 30000, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0)
            break;
        if (result != WAIT_OBJECT_0 + 1) {
            // The thread keeps a pointer to the start data: leave it to the process.
            info.release();
            Note("error", 0, "a new browser window did not appear within 30 s");
            return 0;
        }
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return info->number;
}

} // namespace browser
