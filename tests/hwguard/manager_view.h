// What the manager window shows, read through its controls the way a user sees it: works
// on a window of this process or of a running hwguard.exe.
#pragma once

#include <windows.h>

#include <string>

namespace hwtest {

struct ManagerLook {
    std::string lamp; // "green", "yellow", "red", "none", or several joined by "+"
    std::string status;
    bool stopEnabled = false;
    bool resetEnabled = false;
    bool applyEnabled = false;
    bool progressVisible = false;
    int progress = 0;

    // One line, for messages and the demo.
    std::string Describe() const;
};

class CManagerView {
public:
    explicit CManagerView(HWND form) : m_form(form) {}

    ManagerLook Look() const;
    bool Visible() const { return ::IsWindowVisible(m_form) != FALSE; }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_form, id)) != FALSE; }
    bool Checked(int id) const;
    // The control ids of the checked startup-type radio buttons, as "auto", "manual",
    // "disabled" or "none".
    std::string StartupChoice() const;
    // What a click on the control does: its BN_CLICKED notification to the form.
    void Click(int id) const;
    // A radio button clicked by the user: it becomes the only checked one of its group.
    void Choose(int radioId) const;

private:
    HWND m_form;
};

} // namespace hwtest
