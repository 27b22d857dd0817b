// The options sheet run for real on the test's thread, and a user at it: tabs and controls
// clicked and numbers typed through the system's input queue, from another thread.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CAdwardenPropSheet;

namespace test {

class SheetDriver {
public:
    explicit SheetDriver(HWND sheet) : m_sheet(sheet) {}

    HWND Sheet() const { return m_sheet; }
    bool IsOpen() const { return ::IsWindow(m_sheet) && ::IsWindowVisible(m_sheet); }
    // The page shown now, and its tab's text.
    HWND Page() const;
    std::string PageCaption() const;
    HWND Item(int id) const { return ::GetDlgItem(Page(), id); }
    std::vector<std::string> TabCaptions() const;

    // A click on the page's tab; false when there is no such tab or the sheet did not
    // switch to it (a page that refuses to be left).
    bool ShowPage(const std::string& caption);
    // A click on a control of the page shown, given time to be handled.
    void Click(int id);
    // OK, Cancel or Apply (IDOK, IDCANCEL, kApply) of the sheet.
    void Press(int id);
    // Clicks into the edit, deletes what it holds and types the text (letters without case).
    void Type(int id, const char* text);

    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    std::string Text(int id) const;
    bool ApplyEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_sheet, kApply)) != FALSE; }

    static constexpr int kApply = 0x3021;

private:
    void Settle() const;
    HWND m_sheet;
};

// Opens the options sheet through its single-instance door on this thread and lets drive
// work on it from another thread once it is up and in front; a sheet that drive leaves
// open is cancelled. False when no sheet came up.
bool RunOptionsSheet(const std::function<void(SheetDriver&)>& drive);
// The same for a sheet the test made, run without the single-instance door.
bool RunSheet(CAdwardenPropSheet& sheet, const std::function<void(SheetDriver&)>& drive);

// Every value under the key and its subkeys: "subkey\name" -> type and bytes.
using RegistryPicture = std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>;
RegistryPicture PictureOfKey(HKEY root, const std::string& path);

// Waits (bounded) until the condition holds; whether it did.
bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs = 5000);

} // namespace test
