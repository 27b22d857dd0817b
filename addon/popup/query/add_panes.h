// The add-site dialog, as its two panes see it.
#pragma once

#include <windows.h>

#include <string>

class AddPaneOwner {
public:
    virtual const std::string& Address() const noexcept = 0;
    virtual DWORD Category() const noexcept = 0;
    // The tooltip of the panes' "Type:" field, which explains the category.
    virtual UINT TypeTip() const noexcept = 0;
    // false for the allow list, true for the block list.
    virtual bool BlockList() const noexcept = 0;
    virtual void SwitchPane(bool advanced) = 0;
    // The duplicate checks, then the entry on the chosen list and every copy told; the
    // dialog ends with 6. False, the dialog staying open, when the entry was refused.
    virtual bool Commit(HWND pane, const std::string& text) = 0;
    virtual void Cancel() = 0;

protected:
    ~AddPaneOwner() = default;
};
