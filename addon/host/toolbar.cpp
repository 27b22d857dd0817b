#include "host/toolbar.h"

#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/names.h"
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

bool CAdwardenToolBar::Create(HWND parent, const RECT& rect, NotifyAnswer answer)
{
    Destroy();
    if (!RegisterToolbarClass())
        return false;
    m_hWnd = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                               ModuleInstance(), nullptr);
    if (!m_hWnd)
        return false;
    m_answer = std::move(answer);
    // This window's own procedure, not the class's: the class stays registered when the
    // module unloads, and must not point into it.
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CAdwardenToolBar::WindowProc));
    DiscardStaleHandoff(m_hWnd);
    return true;
}

LRESULT CALLBACK CAdwardenToolBar::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CAdwardenToolBar*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self) {
        try {
            if (message == WM_COPYDATA)
                return self->OnCopyData(lParam);
            if (message == NotifyMsg()) {
                bool handled = true;
                const LRESULT answer = self->OnNotify(wParam, lParam, handled);
                if (handled)
                    return answer;
            }
        } catch (...) {
            return 0;
        }
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CAdwardenToolBar::OnCopyData(LPARAM lParam)
{
    const std::optional<CopiedData> data = CopiedDataOf(lParam);
    if (!data || data->code != static_cast<ULONG_PTR>(kNotifyPopupSuppressed))
        return FALSE;
    std::optional<PopupHandoff> record = DecodePopupHandoff(data->bytes.data(), data->bytes.size());
    if (!record || !record->hasSize)
        return FALSE;
    m_lastPopup = std::move(record);
    return TRUE;
}

LRESULT CAdwardenToolBar::OnNotify(WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (lParam == kNotifyPopupSuppressed)
        return 0; // the record comes as WM_COPYDATA; a handle here names nothing of ours
    if (!m_answer) {
        handled = false;
        return 0;
    }
    return m_answer(wParam, lParam, handled);
}

void CAdwardenToolBar::Destroy() noexcept
{
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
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
