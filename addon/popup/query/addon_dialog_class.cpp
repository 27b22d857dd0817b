#include "popup/query/addon_dialog_class.h"

#include "foundation/addon_icon.h"
#include "foundation/names.h"
#include "foundation/utilities.h"
#include "winlib/dialog.h"

bool RegisterAddonDialogClass() noexcept
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(ModuleInstance(), names::kQueryDialogClass, &existing))
        return true;
    // The class procedure is the dialog manager's own, inside user32, so the class can
    // outlive the module without leaving anything dangling.
    return winlib::Dialog::RegisterDialogClass(names::kQueryDialogClass, AddonIcon(), ModuleInstance()) != 0 ||
           ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
