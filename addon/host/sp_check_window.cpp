#include "host/sp_check_window.h"

#include "foundation/messages.h"
#include "foundation/utilities.h"

#include <memory>
#include <utility>

CSPCheckWindow::CSPCheckWindow(IUnknown* band, std::function<void()> teardown, Decide decide)
    : m_band(band), m_teardown(std::move(teardown)), m_decide(std::move(decide))
{
}

// Only a check window that never came to exist still holds the band here; the band's own
// detach goes on then, so there is nothing to tear down.
CSPCheckWindow::~CSPCheckWindow() = default;

const winlib::MessageTable<CSPCheckWindow>& CSPCheckWindow::MessageMap()
{
    static const winlib::MessageEntry<CSPCheckWindow> entries[] = {
        {NotifyMsg(), &CSPCheckWindow::OnNotify},
        {WM_DESTROY, &CSPCheckWindow::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

bool CSPCheckWindow::CreateFor(IUnknown* band, std::function<void()> teardown, Decide decide, HWND browserWindow)
{
    static const bool registered = [] {
        RegisterWindowClass();
        WNDCLASSEXA existing{};
        existing.cbSize = sizeof existing;
        return ::GetClassInfoExA(ModuleInstance(), ClassName(), &existing) != FALSE;
    }();
    if (!registered || !::IsWindow(browserWindow))
        return false;
    std::unique_ptr<CSPCheckWindow> window(new CSPCheckWindow(band, std::move(teardown), std::move(decide)));
    if (!window->Create(browserWindow, RECT{0, 0, 0, 0}, "", WS_CHILD))
        return false;
    winlib::ReleaseToWindow(std::move(window));
    return true;
}

LRESULT CSPCheckWindow::OnNotify(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    if (lParam == kNotifyDialogDecision)
        return m_band && m_decide ? m_decide(wParam) : 0;
    if (lParam != kNotifyPageGone)
        return 0;
    LetGoOfBand();
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
    return 0;
}

LRESULT CSPCheckWindow::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    LetGoOfBand();
    handled = false;
    return 0;
}

void CSPCheckWindow::LetGoOfBand()
{
    const winlib::ComPtr<IUnknown> band = std::move(m_band);
    const std::function<void()> teardown = std::move(m_teardown);
    m_teardown = nullptr;
    m_decide = nullptr;
    if (band && teardown)
        teardown();
}
