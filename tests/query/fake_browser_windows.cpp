/*
 * Creates hidden frames whose children carry the browser's and the toolbar's class names, and
 * answers or records the messages sent to them. Each fake stores its own address in the user data
 * of the windows it answers for, and the static window procedures turn that back into the object.
 * The windows belong to the thread that built the fake, so messages sent to them are handled
 * there.
 */
#include "fake_browser_windows.h"

#include "foundation/copy_data.h"

#include "foundation/messages.h"
#include "foundation/names.h"

#include <cstdlib>
#include <cstring>

namespace test {

namespace {

constexpr char kFrameClass[] = "AdwQueryTestFrame";
constexpr char kViewClass[] = "Internet Explorer_Server";
constexpr char kOriginToolbarClass[] = "AdwQueryTestOriginToolbar";

// A class is looked up by name and module, so a later fake reuses the first registration, and the
// first procedure given for a name stays in force.
void RegisterOnce(const char* className, WNDPROC procedure)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), className, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    // Windows expects a system colour index plus one here, so that index 0 is not taken for a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassExA(&windowClass);
}

template <typename T>
T* Owner(HWND hwnd)
{
    // Null until the constructor stores the object, so messages that arrive during CreateWindowExA
    // fall through to DefWindowProcA.
    return reinterpret_cast<T*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

} // namespace

FakePopupFrame::FakePopupFrame()
{
    RegisterOnce(kFrameClass, &FrameProc);
    RegisterOnce(kViewClass, &::DefWindowProcA);
    // Both fakes use this class name but answer differently, so the class gets the default
    // procedure and each toolbar window has its own ToolbarProc set after creation.
    RegisterOnce(names::kToolbarClass, &::DefWindowProcA);
    m_frame = ::CreateWindowExA(0, kFrameClass, "Popup", WS_OVERLAPPEDWINDOW, 100, 100, 500, 400, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(m_frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RECT view{0, 0, kPageWidth, kPageHeight};
    ::CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 40, view.right, view.bottom, m_frame, nullptr,
                      ::GetModuleHandleA(nullptr), nullptr);
    // The popup's own band: the add-on's toolbar class, answered by this fake.
    const HWND toolbar = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 10, 10, m_frame, nullptr,
                                           ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolbarProc));
    ::SetWindowLongPtrA(toolbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FakePopupFrame::~FakePopupFrame()
{
    if (!m_bClosed && ::IsWindow(m_frame))
        ::DestroyWindow(m_frame);
}

HWND FakePopupFrame::QueryWindow() const
{
    // m_frame keeps its old value after the window is destroyed, so the closed flag is checked
    // first.
    return m_bClosed ? nullptr : ::FindWindowExA(m_frame, nullptr, names::kQueryWindowClass, nullptr);
}

LRESULT CALLBACK FakePopupFrame::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = Owner<FakePopupFrame>(hwnd);
    if (self && message == PopupStateMsg()) {
        self->m_codes.push_back(wParam);
        return 0;
    }
    if (self && message == WM_CLOSE) {
        // Set before the window goes, so the destructor and QueryWindow() stop using the handle.
        self->m_bClosed = true;
        ::DestroyWindow(hwnd);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK FakePopupFrame::ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = Owner<FakePopupFrame>(hwnd);
    // wParam carries the asking window. The result is 1 when the address was sent, and 0 when
    // there is none or sending failed.
    if (self && message == NotifyMsg() && lParam == kNotifyGetPageAddress) {
        if (self->shownAddress.empty())
            return 0;
        // The answer goes back to the asking window as a copy, as the add-on's toolbar does.
        return SendCopiedText(reinterpret_cast<HWND>(wParam), hwnd, kNotifyGetPageAddress, self->shownAddress) ? 1 : 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

FakeOriginToolbar::FakeOriginToolbar()
{
    RegisterOnce(kOriginToolbarClass, &::DefWindowProcA);
    RegisterOnce(names::kToolbarClass, &::DefWindowProcA);
    m_frame = ::CreateWindowExA(0, kOriginToolbarClass, "Opener", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                nullptr, ::GetModuleHandleA(nullptr), nullptr);
    m_toolbar = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 10, 10, m_frame, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(m_toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolbarProc));
    ::SetWindowLongPtrA(m_toolbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The toolbar is a child of the frame, so destroying the frame takes it along.
FakeOriginToolbar::~FakeOriginToolbar()
{
    ::DestroyWindow(m_frame);
}

LRESULT CALLBACK FakeOriginToolbar::ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = Owner<FakeOriginToolbar>(hwnd);
    if (self && message == NotifyMsg()) {
        self->m_codes.push_back(lParam);
        return 0;
    }
    if (self && message == WM_COPYDATA) {
        const std::optional<CopiedData> data = CopiedDataOf(lParam);
        if (!data || data->code != static_cast<ULONG_PTR>(kNotifyPopupSuppressed))
            return FALSE;
        self->m_codes.push_back(kNotifyPopupSuppressed);
        // The code is recorded even when the bytes do not decode, so LastPopups() can hold fewer
        // items than Codes() has popup codes.
        if (auto record = DecodePopupHandoff(data->bytes.data(), data->bytes.size()))
            self->m_lastPopups.push_back(*record);
        return TRUE;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace test
