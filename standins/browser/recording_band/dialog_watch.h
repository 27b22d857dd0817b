// Writes down the dialogs created on a band's thread as the add-on sees them: the
// system dialog class, the title, the icon of the first icon static and the DOM event
// the page is handling at that moment.
#pragma once

#include <exdisp.h>

namespace recording {

class CDialogWatch {
public:
    // The band of this thread attaches to its browser / detaches (use-counted per thread).
    static void Attach(IWebBrowser2* browser);
    static void Detach();
};

} // namespace recording
