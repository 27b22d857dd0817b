#include "support/window_queries.h"

#include "winlib/window_enum.h"

#include <commctrl.h>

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

std::string WindowText(HWND window)
{
    // One more than the text length for the terminating null: a text of 5 characters gets a buffer
    // of 6.
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1);
    const int length = ::GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    // The length actually copied counts, since the text may have changed between the two calls;
    // zero gives an empty string.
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

HWND FindOwnedDialog(HWND owner, const char* className)
{
    HWND found = nullptr;
    // A window that fails a test returns true to go on with the next one; the first match returns
    // false to end the search.
    winlib::ForEachTopLevelWindow([&](HWND window) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window))
            return true;
        // A null owner switches this test off, so windows with any owner or none are accepted.
        if (owner && ::GetWindow(window, GW_OWNER) != owner)
            return true;
        if (::lstrcmpiA(ClassName(window).c_str(), className) != 0)
            return true;
        found = window;
        return false;
    });
    return found;
}

std::string ToolTipTextOf(HWND control)
{
    const HWND dialog = ::GetParent(control);
    std::string text;
    winlib::ForEachTopLevelWindow([&](HWND window) {
        // The add-on's tooltip controls are children of the desktop, owned by nobody: each of
        // the process is asked for the control's tool.
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process != ::GetCurrentProcessId() || ::lstrcmpiA(ClassName(window).c_str(), TOOLTIPS_CLASSA) != 0)
            return true;
        char buffer[512] = {};
        TOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = buffer;
        ::SendMessageA(window, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&tool));
        text = buffer;
        return text.empty();
    });
    return text;
}

} // namespace test
