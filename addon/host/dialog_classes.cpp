/*
 * Registers a fixed list of window class names for the add-on's module and unregisters the same
 * list, leaving alone names the module already has.
 */
#include "host/dialog_classes.h"

#include "foundation/addon_icon.h"
#include "foundation/names.h"
#include "foundation/utilities.h"
#include "winlib/dialog.h"

namespace {

const char* const kDialogClasses[] = {names::kQueryDialogClass, names::kLogViewerClass, names::kExitQuestionClass,
                                     names::kCookieManagerClass};

bool IsRegistered(const char* className)
{
    // GetClassInfoExA needs cbSize set beforehand. What it fills in is dropped; only its success
    // counts.
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    return ::GetClassInfoExA(ModuleInstance(), className, &existing) != FALSE;
}

} // namespace

void RegisterDialogClasses() noexcept
{
    for (const char* className : kDialogClasses) {
        if (!IsRegistered(className))
            winlib::Dialog::RegisterDialogClass(className, AddonIcon(), ModuleInstance());
    }
}

void UnregisterDialogClasses() noexcept
{
    for (const char* className : kDialogClasses)
        ::UnregisterClassA(className, ModuleInstance());
}
