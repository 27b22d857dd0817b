// A browser dialog that a higher layer watches over while it is up (the publisher guard and
// the browser's "Security Warning"). The dialog subclass owns the watch and gives it the
// dialog's recheck tick and the dialog's Yes and No; the higher layer implements it and the
// host registers the factory once, when the module starts, so this layer never names it.
#pragma once

#include <windows.h>

#include <memory>

class GuardedDialog {
public:
    virtual ~GuardedDialog() = default;
    // Whether the watch wants its recheck (RecheckDue after the dialog's recheck timer).
    virtual bool WantsRecheck() const = 0;
    // The dialog's recheck is due: its timer fired and its own message came back.
    virtual void RecheckDue() = 0;
    // A Yes or No (IDYES, IDNO) on its way to the dialog; true when the watch consumed it.
    virtual bool FilterCommand(WORD command) = 0;
};

// Called at WM_INITDIALOG of every subclassed dialog, after the dialog's own handler ran,
// with the band window of its browser window; null when the dialog is none it watches.
using DialogGuardFactory = std::unique_ptr<GuardedDialog> (*)(HWND dialog, HWND band);

void RegisterDialogGuard(DialogGuardFactory factory) noexcept;
// The registered factory's watch over the dialog; null without a factory or a watch.
std::unique_ptr<GuardedDialog> GuardDialog(HWND dialog, HWND band);
