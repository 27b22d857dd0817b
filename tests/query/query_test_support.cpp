/*
 * Gives the query tests bounded waiting and a way to answer modal windows. The test's thread pumps
 * its own messages while it waits; when the code it runs enters a modal loop, a second thread
 * polls for the window and answers it. The two meet in the watcher's atomic flags, which a waiting
 * condition can read.
 */
#include "query_test_support.h"

#include <vector>

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace test {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, HWND dialog)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // At the limit the condition is asked once more, so a change made by the last batch of
        // messages still counts.
        if (std::chrono::steady_clock::now() >= end)
            return done();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog && ::IsWindow(dialog) && ::IsDialogMessageA(dialog, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration, HWND dialog)
{
    // A condition that is never true makes PumpUntil run its full limit.
    PumpUntil([] { return false; }, duration, dialog);
}

std::string WindowText(HWND window)
{
    // The extra element holds the terminating null. The length returned below leaves it out, and a
    // failed call gives an empty string.
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1);
    const int length = ::GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassName(HWND window)
{
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string MessageBoxText(HWND box)
{
    // The message box's text is its one static control with an id of 0xFFFF.
    return WindowText(::GetDlgItem(box, 0xFFFF));
}

namespace {

struct OwnedSearch {
    HWND owner;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // TRUE moves the enumeration on to the next window; the FALSE at the end stops it at the first
    // match.
    if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window))
        return TRUE;
    if (search->owner && ::GetWindow(window, GW_OWNER) != search->owner)
        return TRUE;
    if (::lstrcmpiA(ClassName(window).c_str(), search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

HWND FindOwnedDialog(HWND owner, const char* className)
{
    OwnedSearch search{owner, className, nullptr};
    ::EnumWindows(&FindOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ModalWatcher::ModalWatcher(std::function<HWND()> find, std::function<void(HWND)> answer,
                           std::chrono::milliseconds limit)
{
    // The callables are captured by copy because the thread can outlive the constructor's
    // parameters. m_found is set before the answer runs and m_done after it, so Done() together
    // with Found() means the answer has returned.
    m_thread = std::thread([this, find, answer, limit] {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (const HWND window = find()) {
                m_found = true;
                answer(window);
                break;
            }
            ::Sleep(20);
        }
        m_done = true;
    });
}

ModalWatcher::~ModalWatcher()
{
    Join();
}

void ModalWatcher::Join()
{
    // Makes a second call harmless, as when a test joins and the destructor then joins again.
    if (m_thread.joinable())
        m_thread.join();
}

void SendKey(WORD virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
}

} // namespace test
