// The window classes of the add-on's own dialogs: the system dialog class under names the
// other copies of the add-on look for (the popup query and add-site dialogs, the log
// viewer, the exit question), with the add-on's icon.
#pragma once

// Registers the three classes for the module. A class that cannot be registered leaves its
// dialogs in the plain dialog class, where the other copies do not find them.
void RegisterDialogClasses() noexcept;
// Unregisters them again, before the module's code goes away.
void UnregisterDialogClasses() noexcept;
