/*
 * Runs a dialog box or property page as the window of a C++ object. The object's address travels
 * in the creation parameter, is stored in the window at WM_INITDIALOG and is read back for later
 * messages. HandleDialogMessage then offers the message to TryProcess and puts the result into the
 * form the dialog manager expects. The address must stay valid while the window holds it.
 */
#include "winlib/dialog.h"

namespace winlib {

namespace {

// Messages whose answer is the dialog procedure's own return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

} // namespace

Dialog::Dialog(UINT templateId, HINSTANCE instance) noexcept : m_hInstance(instance), m_nTemplateId(templateId) {}

Dialog::Dialog(const DLGTEMPLATE* memoryTemplate, HINSTANCE instance) noexcept
    : m_hInstance(instance), m_pTemplate(memoryTemplate)
{
}

Dialog::~Dialog()
{
    if (const HWND hwnd = Handle()) {
        // ForgetWindow needs Handle(), so it comes before Attach(nullptr). With DWLP_USER at 0,
        // the messages that DestroyWindow sends find no object and get FALSE instead of reaching
        // one that is half destroyed.
        ForgetWindow();
        Attach(nullptr);
        ::DestroyWindow(hwnd);
    }
}

INT_PTR Dialog::DoModal(HWND parent, LPARAM param) noexcept
{
    // One object drives one window at a time; refusing here also leaves m_lInitParam as the open
    // dialog received it.
    if (Handle())
        return -1;
    m_lInitParam = param;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    return m_pTemplate ? ::DialogBoxIndirectParamA(m_hInstance, m_pTemplate, parent, &Dialog::DialogProc, self)
                       : ::DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), parent,
                                           &Dialog::DialogProc, self);
}

HWND Dialog::Create(HWND parent, LPARAM param) noexcept
{
    if (Handle())
        return nullptr;
    m_lInitParam = param;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (m_pTemplate)
        ::CreateDialogIndirectParamA(m_hInstance, m_pTemplate, parent, &Dialog::DialogProc, self);
    else
        ::CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), parent, &Dialog::DialogProc, self);
    // Handle() rather than the call's answer: a dialog that closed itself during WM_INITDIALOG
    // has already let go of the object.
    return Handle();
}

bool Dialog::EndDialog(INT_PTR result) noexcept
{
    return Handle() && ::EndDialog(Handle(), result);
}

bool Dialog::DestroyWindow() noexcept
{
    return Handle() && ::DestroyWindow(Handle());
}

PROPSHEETPAGEA Dialog::MakePropertyPage(LPARAM param) noexcept
{
    m_lInitParam = param;
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof(page);
    page.hInstance = m_hInstance;
    if (m_pTemplate) {
        page.dwFlags = PSP_DLGINDIRECT;
        page.pResource = m_pTemplate;
    } else {
        page.pszTemplate = MAKEINTRESOURCEA(m_nTemplateId);
    }
    page.pfnDlgProc = &Dialog::PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

ATOM Dialog::RegisterDialogClass(const char* className, HICON icon, HINSTANCE instance) noexcept
{
    WNDCLASSEXA dialogClass = {};
    dialogClass.cbSize = sizeof(dialogClass);
    if (!::GetClassInfoExA(nullptr, MAKEINTATOM(0x8002), &dialogClass)) // the "#32770" class
        return 0;
    dialogClass.hInstance = instance;
    dialogClass.lpszClassName = className;
    dialogClass.hIcon = icon;
    // The copied class's small icon must not stay beside the new icon; with null here, Windows
    // looks for a small one in hIcon's resource.
    dialogClass.hIconSm = nullptr;
    return ::RegisterClassExA(&dialogClass);
}

void Dialog::ForgetWindow() noexcept
{
    ::SetWindowLongPtrA(Handle(), DWLP_USER, 0);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->Attach(hwnd);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        // Until here lParam carried the object; the handler is to see the value given to DoModal,
        // Create or MakePropertyPage.
        lParam = self->m_lInitParam;
    } else {
        self = reinterpret_cast<Dialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    return self ? self->HandleDialogMessage(message, wParam, lParam) : FALSE;
}

// A page's WM_INITDIALOG brings the sheet's copy of its PROPSHEETPAGE, which carries the object.
INT_PTR CALLBACK Dialog::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        lParam = reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam;
    return DialogProc(hwnd, message, wParam, lParam);
}

INT_PTR Dialog::HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    MessageScope scope(*this);
    // Copied before dispatch, because the handle may be let go while the message is processed, and
    // the result is still stored in the window afterwards.
    const HWND hwnd = Handle();
    LRESULT result = 0;
    const bool handled = TryProcess(message, wParam, lParam, result);
    if (message == WM_NCDESTROY)
        WindowGone();
    if (!handled)
        return FALSE;
    // A brush returned for WM_CTLCOLORSTATIC goes back as it is. A WM_NOTIFY handler's result of 5
    // is stored in DWLP_MSGRESULT instead, and TRUE tells the dialog manager to use it.
    if (AnswersDirectly(message))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

} // namespace winlib
