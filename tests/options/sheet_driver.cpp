#include "sheet_driver.h"

#include "options/adwarden_prop_sheet.h"
#include "support/keyboard_input.h"
#include "support/modal_watcher.h"
#include "support/mouse_input.h"
#include "support/window_queries.h"

#include <commctrl.h>

#include <chrono>
#include <thread>

namespace test {

bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > limitMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

HWND SheetDriver::Page() const
{
    return reinterpret_cast<HWND>(::SendMessageA(m_sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::vector<std::string> SheetDriver::TabCaptions() const
{
    const HWND tabs = reinterpret_cast<HWND>(::SendMessageA(m_sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::string> captions;
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    return captions;
}

std::string SheetDriver::PageCaption() const
{
    const HWND tabs = reinterpret_cast<HWND>(::SendMessageA(m_sheet, PSM_GETTABCONTROL, 0, 0));
    const int current = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    const std::vector<std::string> captions = TabCaptions();
    return current >= 0 && current < static_cast<int>(captions.size()) ? captions[current] : std::string();
}

bool SheetDriver::ShowPage(const std::string& caption)
{
    const std::vector<std::string> captions = TabCaptions();
    int index = -1;
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i] == caption)
            index = static_cast<int>(i);
    if (index < 0)
        return false;
    const HWND tabs = reinterpret_cast<HWND>(::SendMessageA(m_sheet, PSM_GETTABCONTROL, 0, 0));
    RECT rect{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(tabs, &centre);
    ClickAt(centre);
    Settle();
    return WaitUntil([&] { return PageCaption() == caption; }, 1000);
}

void SheetDriver::Click(int id)
{
    ClickCentre(Item(id));
    Settle();
}

void SheetDriver::Press(int id)
{
    ClickCentre(::GetDlgItem(m_sheet, id));
    Settle();
}

void SheetDriver::Type(int id, const char* text)
{
    Click(id);
    // To the end of the last line: a multi-line edit may have been clicked on any of its lines.
    const LRESULT lines = ::SendMessageA(Item(id), EM_GETLINECOUNT, 0, 0);
    for (LRESULT line = 1; line < lines; ++line)
        TapKey(VK_DOWN);
    TapKey(VK_END);
    for (size_t i = Text(id).size(); i > 0; --i)
        TapKey(VK_BACK);
    TypeText(text);
    Settle();
}

std::string SheetDriver::Text(int id) const
{
    return WindowText(Item(id));
}

void SheetDriver::Settle() const
{
    // Input is handled after the messages sent meanwhile, so give it time, then make sure
    // the sheet's thread has come back to its loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(m_sheet, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer);
}

namespace {

bool RunWith(const std::function<void()>& run, const std::function<void(SheetDriver&)>& drive)
{
    ModalWatcher watcher([] { return ::FindWindowA("#32770", "AdWarden Options"); }, [&](HWND sheet) {
        ::SetForegroundWindow(sheet);
        WaitUntil([&] { return ::GetForegroundWindow() == sheet; });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SheetDriver driver(sheet);
        drive(driver);
        if (::IsWindow(sheet))
            ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    run();
    watcher.Join();
    return watcher.Found();
}

} // namespace

bool RunOptionsSheet(const std::function<void(SheetDriver&)>& drive)
{
    return RunWith([] { CAdwardenPropSheet::Open(nullptr); }, drive);
}

bool RunSheet(CAdwardenPropSheet& sheet, const std::function<void(SheetDriver&)>& drive)
{
    return RunWith([&] { sheet.Run(nullptr); }, drive);
}

namespace {

void AddKey(HKEY root, const std::string& path, const std::string& prefix, RegistryPicture& picture)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        BYTE data[4096];
        DWORD size = sizeof data;
        if (::RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        picture[prefix + name] = {type, std::vector<BYTE>(data, data + size)};
    }
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof name;
        if (::RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    ::RegCloseKey(key);
    for (const std::string& subkey : subkeys) {
        picture[prefix + subkey + "\\"] = {REG_NONE, {}};
        AddKey(root, path + "\\" + subkey, prefix + subkey + "\\", picture);
    }
}

} // namespace

RegistryPicture PictureOfKey(HKEY root, const std::string& path)
{
    RegistryPicture picture;
    AddKey(root, path, "", picture);
    return picture;
}

} // namespace test
