// Telling the other copies of the add-on, in every process, that something changed.
#pragma once

#include "foundation/messages.h"

// The reloads and kNotifyRefreshEnabled: the toolbar of every top-level window receives
// NotifyMsg (0, code) by a bounded send, then every popup query dialog gets it posted.
// kNotifyLogChanged, kNotifyRebuildImages: the toolbars only. kNotifyExitQuestionNo: posted to every exit
// question window. Any other code goes the way of the reloads.
void NotifyInstances(NotifyCode code);
// Only the toolbars, every one of them, this process's own among them; any code.
void NotifyAllToolbars(LPARAM code);

// Makes every browser re-read its settings: WM_SETTINGCHANGE with wParam 31 and the
// browser's key path, sent to the top-level windows of all applications; a window that
// does not answer is given up after a bounded wait.
void BroadcastIESettingChange();
