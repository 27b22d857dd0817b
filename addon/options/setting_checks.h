// Check boxes that stand for settings: a whole yes/no setting, or one bit of a number.
// The option pages describe theirs in tables and load and store them in one go.
#pragma once

#include "foundation/settings.h"

#include <windows.h>

struct BoolCheck {
    int control;
    const BoolSetting& setting;
};

struct BitCheck {
    int control;
    DWORD bit;
};

// checks: any range of BoolCheck.
template <typename Checks>
void LoadChecks(HWND page, const Checks& checks)
{
    for (const BoolCheck& check : checks)
        ::CheckDlgButton(page, check.control, ReadSetting(check.setting) ? BST_CHECKED : BST_UNCHECKED);
}

template <typename Checks>
void StoreChecks(HWND page, const Checks& checks)
{
    for (const BoolCheck& check : checks)
        WriteSetting(check.setting, ::IsDlgButtonChecked(page, check.control) == BST_CHECKED);
}

template <size_t N>
void LoadBitChecks(HWND page, const BitCheck (&checks)[N], DWORD value)
{
    for (const BitCheck& check : checks)
        ::CheckDlgButton(page, check.control, (value & check.bit) ? BST_CHECKED : BST_UNCHECKED);
}

// value with the table's bits set as their boxes are checked; the other bits as they were.
template <size_t N>
DWORD StoreBitChecks(HWND page, const BitCheck (&checks)[N], DWORD value)
{
    for (const BitCheck& check : checks) {
        if (::IsDlgButtonChecked(page, check.control) == BST_CHECKED)
            value |= check.bit;
        else
            value &= ~check.bit;
    }
    return value;
}

// Whether a control of the table has that id.
template <typename Table>
bool InTable(const Table& table, int control)
{
    for (const auto& entry : table)
        if (entry.control == control)
            return true;
    return false;
}
