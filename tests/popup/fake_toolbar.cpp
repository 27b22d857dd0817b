/*
 * Backs the fake toolbar with a real window whose callback logs each notification code and then
 * reloads the list it names.
 */
#include "fake_toolbar.h"

#include "foundation/messages.h"
#include "popup/lists/site_lists.h"
#include "support/toolbar_window.h"

#include <mutex>

namespace test {

namespace {

std::mutex g_codesMutex;
std::vector<LPARAM> g_codes;

// Like a toolbar, reloads the list that the code names.
void ReloadNamedList(LPARAM code)
{
    {
        // Released before the reload, so Codes() need not wait for it.
        std::lock_guard<std::mutex> lock(g_codesMutex);
        g_codes.push_back(code);
    }
    ReloadSiteListFor(static_cast<NotifyCode>(code));
}

} // namespace

FakeToolbar::FakeToolbar()
{
    {
        // The log is shared by the process, so codes from an earlier toolbar are dropped before
        // the new window can receive any.
        std::lock_guard<std::mutex> lock(g_codesMutex);
        g_codes.clear();
    }
    m_frame = CreateToolbarFrame(ReloadNamedList);
}

FakeToolbar::~FakeToolbar()
{
    ::DestroyWindow(m_frame);
}

std::vector<LPARAM> FakeToolbar::Codes() const
{
    std::lock_guard<std::mutex> lock(g_codesMutex);
    return g_codes;
}

} // namespace test
