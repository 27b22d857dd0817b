// A toolbar of the popup tests' own: it reloads the process's lists as a toolbar does.
#pragma once

#include <windows.h>

#include <vector>

namespace test {

// A top-level window holding a child of the toolbar class, on the calling thread. Like a
// toolbar it reloads the process-wide list named by kNotifyReloadBlockList or
// kNotifyReloadAllowList, and it keeps the codes it received.
class FakeToolbar {
public:
    FakeToolbar();
    ~FakeToolbar();
    FakeToolbar(const FakeToolbar&) = delete;
    FakeToolbar& operator=(const FakeToolbar&) = delete;

    std::vector<LPARAM> Codes() const;

private:
    HWND m_frame = nullptr;
};

} // namespace test
