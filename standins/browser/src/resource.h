#pragma once

#define IDD_SCRIPT_PROMPT 8131
#define IDD_ADD_FAVORITE 21400
#define IDC_FAVORITE_NAME 1002
#define IDC_FAVORITE_TREE 1003
// The browser's own command "Favorites > Add to Favorites..." (WM_COMMAND to the frame).
#define IDM_ADD_FAVORITE 2261
// "Edit > Find (on This Page)...".
#define IDM_FIND 2262
#define IDC_PROMPT_MESSAGE 1001
#define IDC_PROMPT_EDIT 1002
// The browser's "Security Warning" before it installs signed software, with the child ids
// the add-on reads.
#define IDD_SECURITY_WARNING 4101
#define IDC_SECWARN_PROGRAM 5011
#define IDC_SECWARN_PUBLISHER 5012
#define IDC_SECWARN_MORE_INFO 5008
