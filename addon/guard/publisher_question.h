// The guard's two questions about a publisher (whether to install its software, whether
// never to trust it), Yes/No/Cancel under the product's name.
#pragma once

#include <windows.h>

#include <string>

// stringId: IDS_CONFIRM_INSTALL or IDS_CONFIRM_NEVER_TRUST, whose "%s" the publisher takes.
// IDYES, IDNO or IDCANCEL.
int AskAboutPublisher(HWND owner, UINT stringId, const std::string& publisher);
