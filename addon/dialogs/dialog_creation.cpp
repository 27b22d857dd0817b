#include "dialogs/dialog_creation.h"

#include "dialogs/aw_dialog_subclass.h"
#include "dialogs/aw_html_dialog_subclass.h"
#include "foundation/utilities.h"
#include "winlib/callback_guard.h"

namespace {

constexpr ULONG_PTR kDialogClassAtom = 32770;

} // namespace

void AttachDialogSubclasses(HWND window, const CREATESTRUCTA& creation) noexcept
{
    winlib::CatchAll([&] {
        const auto className = reinterpret_cast<ULONG_PTR>(creation.lpszClass);
        // The system dialog class is given as its atom; the browser names its HTML dialog
        // frames' class, so that one is asked of the window.
        if (className == kDialogClassAtom)
            CAWDialogSubclass::AttachTo(window);
        else if (HasWindowClass(window, CAWHTMLDialogSubclass::kFrameClass))
            CAWHTMLDialogSubclass::AttachTo(window);
    });
}
