// The window class of the popup query and add-site dialogs: the system dialog class under
// the add-on's own name and with its icon, so that the notifications of other copies of
// the add-on find these dialogs.
#pragma once

// Registers the class once per process; true when it is registered.
bool RegisterAddonDialogClass() noexcept;
