/*
 * Keeps the one title that captions the program's message boxes, and turns system error codes and
 * string table entries into text. The title is a single string shared by all callers: SetTitle
 * replaces it, and each box reads it when it opens. ShowSystemError gets its reason from
 * SystemMessage.
 */
#include "application.h"

#include "winlib/module_instance.h"

namespace hwguard {
namespace {

std::string& TitleStorage()
{
    static std::string title = kStartTitle;
    return title;
}

} // namespace

const std::string& CApplication::Title()
{
    return TitleStorage();
}

void CApplication::SetTitle(std::string title)
{
    TitleStorage() = std::move(title);
}

void CApplication::ShowMessage(HWND owner, const std::string& text)
{
    ::MessageBoxA(owner, text.c_str(), Title().c_str(), MB_OK);
}

std::string CApplication::SystemMessage(DWORD error)
{
    char text[512] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text, sizeof(text), nullptr);
    // The buffer starts zeroed, so a code the system has no text for gives an empty message.
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

void CApplication::ShowSystemError(DWORD error)
{
    const std::string text =
        "System Error.  Code: " + std::to_string(error) + ".\r\n" + SystemMessage(error);
    ::MessageBoxA(nullptr, text.c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
}

std::string CApplication::LoadText(UINT id)
{
    char buffer[4096] = {};
    const int length = ::LoadStringA(winlib::ModuleInstance(), id, buffer, sizeof(buffer));
    // A missing string loads with length 0 and comes back empty.
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

} // namespace hwguard
