// Resource and control ids of hwguard. Control ids are named after the controls.
#pragma once

#define IDI_hwguard 1
#define IDB_Image1 100
#define IDB_imgGreen 101
#define IDB_imgYellow 102
#define IDB_imgRed 103
#define IDM_pumMain 200

// The forms, laid out in the resource script.
#define IDD_frmMsgrOnOff 400
#define IDD_frmAbout 401
#define IDD_frmPlaceHolder 402

// Menu commands of pumMain.
#define IDM_mnuShowManager 201
#define IDM_mnuExit 202

// Controls of frmMsgrOnOff.
#define IDC_Image1 1000
#define IDC_btnOk 1001
#define IDC_GroupBox1 1002
#define IDC_imgGreen 1003
#define IDC_imgYellow 1004
#define IDC_imgRed 1005
#define IDC_lblStatus 1006
#define IDC_btnStop 1007
#define IDC_btnStart 1008
#define IDC_pbMain 1009
#define IDC_gbStartup 1010
#define IDC_optAuto 1011
#define IDC_optManual 1012
#define IDC_optDisabled 1013
#define IDC_btnAbout 1014
#define IDC_Button1 1015

// Controls of frmAbout; its OK button is the form's own Button1.
#define IDC_memoAbout 1100
#define IDC_Label1 1101
#define IDC_AboutButton1 1102

// Strings.
#define IDS_ProductPage 300
#define IDS_BuiltInHelp 301
