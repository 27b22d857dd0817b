// Dialog templates used only by the query tests (test_dialogs.rc).
#pragma once

#define IDD_TEST_PLAIN 9001
#define IDD_TEST_RESIZABLE 9002

#define IDC_TEST_EDIT 9101
#define IDC_TEST_LIST 9102
#define IDC_TEST_NOTES 9103
#define IDC_TEST_COMBO 9104
#define IDC_TEST_BUTTON 9105
#define IDC_TEST_GROUP 9106
#define IDC_TEST_LABEL 9107
#define IDC_TEST_SUNKEN 9108
#define IDC_TEST_HIDDEN 9109
