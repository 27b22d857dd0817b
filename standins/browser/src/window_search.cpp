#include "window_search.h"

#include "button_text.h"

namespace browser {

namespace {

std::string ButtonText(HWND button)
{
    char text[256] = "";
    ::GetWindowTextA(button, text, sizeof text);
    return text;
}

struct DialogSearch {
    const std::string* title;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    char title[512] = "";
    ::GetWindowTextA(window, title, sizeof title);
    if (::IsWindowVisible(window) && *search->title == title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

struct ButtonSearch {
    const std::string* text;
    HWND found;
};

BOOL CALLBACK FindButton(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<ButtonSearch*>(lParam);
    char className[64] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "Button") == 0 && ::IsWindowVisible(window) &&
        ButtonTextMatches(ButtonText(window), *search->text)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindListView(HWND window, LPARAM lParam)
{
    char className[64] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "SysListView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = window;
    return FALSE;
}

} // namespace

HWND WaitForWindow(const std::string& title, DWORD timeoutMs)
{
    DialogSearch search{&title, nullptr};
    const DWORD start = ::GetTickCount();
    for (;;) {
        ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found || ::GetTickCount() - start >= timeoutMs)
            return search.found;
        ::Sleep(50);
    }
}

HWND FindButtonIn(HWND window, const std::string& text)
{
    ButtonSearch button{&text, nullptr};
    ::EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&button));
    return button.found;
}

HWND FindListViewIn(HWND window)
{
    HWND list = nullptr;
    ::EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::string StaticTextsOf(HWND window)
{
    std::string texts;
    ::EnumChildWindows(window, [](HWND child, LPARAM param) -> BOOL {
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof className);
        if (_stricmp(className, "Static") != 0 || !::IsWindowVisible(child))
            return TRUE;
        const int length = ::GetWindowTextLengthA(child);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextA(child, &text[0], length + 1)));
        *reinterpret_cast<std::string*>(param) += text + "\n";
        return TRUE;
    }, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

} // namespace browser
