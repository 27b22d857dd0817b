#include "host/toolbar.h"

#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "foundation/utilities.h"

namespace {

// Registered once per process; the class stays until the process ends, and its window
// procedure lives in user32, so unloading the module leaves nothing dangling.
bool RegisterToolbarClass()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(ModuleInstance(), names::kToolbarClass, &existing))
        return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = names::kToolbarClass;
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool CAdwardenToolBar::Create(HWND parent, const RECT& rect)
{
    Destroy();
    if (!RegisterToolbarClass())
        return false;
    m_hWnd = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                               ModuleInstance(), nullptr);
    if (!m_hWnd)
        return false;
    DiscardStaleHandoff(m_hWnd);
    return true;
}

void CAdwardenToolBar::Destroy() noexcept
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

HRESULT CAdwardenToolBar::UIActivateIO(BOOL, MSG*) noexcept
{
    return S_OK;
}

HRESULT CAdwardenToolBar::TranslateAcceleratorIO(MSG*) noexcept
{
    return S_FALSE;
}
