; The setup program of AdWarden: the browser add-on and the tray program hwguard, an entry
; in the system's list of programs and the uninstaller "unwise.exe" that removes it all.
;
; One script, two programs (installer/build makes both):
;   default        a 32-bit setup program for every Windows from 98 on: the 32-bit add-on,
;                  and on 64-bit Windows the 64-bit add-on beside it for 64-bit browsers;
;   -DTARGET_X64   a 64-bit setup program, for 64-bit Windows only: the 64-bit add-on, and the
;                  32-bit one where the system has its 32-bit side.
; Either way each add-on is registered by the system's regsvr32 of its own width, since a
; program can load only a DLL of its own width.
;
; Defines given by installer/build: X86_DIR and X64_DIR (the build folders of what ships),
; VERSION_FILE (made by CMake: the version the add-on's version resource carries), OUTFILE,
; and UPGRADE_SIGNER_KEY when the maker's key is given.

!ifdef TARGET_X64
  Target amd64-unicode
!else
  ; ANSI: the Windows 95 family runs it too.
  Target x86-ansi
!endif

!include "${VERSION_FILE}"
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include MUI2.nsh

!define PRODUCT "AdWarden"
!define PUBLISHER "Larkspire"
; The toolbar's "&Uninstall AdWarden" runs the UninstallString of this key with its first
; "/U" changed into "/A", the uninstaller's automatic mode.
!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\AdWarden"
!define SETTINGS_KEY "Software\Adwarden"
; Where registration lists the add-on among the browser's toolbars.
!define TOOLBAR_KEY "Software\Microsoft\Internet Explorer\Toolbar"
!define UNINSTALLER "unwise.exe"
!define TRAY_PROGRAM "Hushwire Blocker"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
!ifdef TARGET_X64
  InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
  InstallDir "$PROGRAMFILES\${PRODUCT}"
!endif
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

; makensis works in the script's folder.
!define MUI_ICON "..\addon\resources\art\adwarden.ico"
!define MUI_UNICON "..\addon\resources\art\adwarden.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

; The toolbar asked already before it started the uninstaller in its automatic mode.
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.SkipWhenAutomatic
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The system's regsvr32 of each width, or none where the system lacks that width. The
; 32-bit setup program runs on the 32-bit side of 64-bit Windows, where the system folder
; is the 32-bit one; it reaches the 64-bit one with the folder redirection switched off.
!macro SystemRegistrars
  StrCpy $Regsvr32 "$SYSDIR\regsvr32.exe"
  StrCpy $Regsvr64 ""
!ifdef TARGET_X64
  StrCpy $Regsvr64 "$SYSDIR\regsvr32.exe"
  StrCpy $Regsvr32 "$WINDIR\SysWOW64\regsvr32.exe"
  ${IfNot} ${FileExists} $Regsvr32
    StrCpy $Regsvr32 ""
  ${EndIf}
!else
  ${If} ${RunningX64}
    StrCpy $Regsvr64 "$WINDIR\System32\regsvr32.exe"
  ${EndIf}
!endif
!macroend

Var Regsvr32
Var Regsvr64

; Runs the registrar of a width on a DLL. A failure is reported, and the exit code says so
; too, but the rest goes on: the uninstaller stays able to remove what is in place.
!macro Register WIDTH DLL SWITCHES
!ifndef TARGET_X64
  !if ${WIDTH} == 64
    ${DisableX64FSRedirection}
  !endif
!endif
  ExecWait '"$Regsvr${WIDTH}" /s ${SWITCHES} "${DLL}"' $0
!ifndef TARGET_X64
  !if ${WIDTH} == 64
    ${EnableX64FSRedirection}
  !endif
!endif
  ${If} $0 != 0
    DetailPrint "regsvr32 ${SWITCHES} $\"${DLL}$\" failed ($0)"
    MessageBox MB_ICONEXCLAMATION "regsvr32 ${SWITCHES} $\"${DLL}$\" failed (code $0).$\r$\n$\r$\nAdWarden may not appear in, or may not leave, the browser's toolbars." /SD IDOK
    SetErrorLevel 3
  ${EndIf}
!macroend

; The registration of the second width, where both go in: the user's browser settings and the
; toolbars the browser shows are kept per user, the same for both widths, so the first
; registration has applied the level and switched the toolbar on already; the second opens
; no second welcome page either. That is what DevMachine asks of registration, so it is set
; for the while and then given back as it was.
!macro RegisterAsSecondWidth WIDTH DLL
  ClearErrors
  ReadRegDWORD $1 HKCU "${SETTINGS_KEY}" "DevMachine"
  ${If} ${Errors}
    StrCpy $1 ""
  ${EndIf}
  WriteRegDWORD HKCU "${SETTINGS_KEY}" "DevMachine" 1
  !insertmacro Register ${WIDTH} "${DLL}" ""
  ${If} $1 == ""
    DeleteRegValue HKCU "${SETTINGS_KEY}" "DevMachine"
  ${Else}
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "DevMachine" $1
  ${EndIf}
!macroend

; 64-bit Windows keeps a view of the machine's Software key for each width, and each add-on
; registers and keeps its machine-wide settings in the view of its own width. The setup
; program's own keys (the uninstall entry) stay in the view of the setup program's width.
;
; Registration makes the browser's toolbar key where there is none yet; the uninstaller
; takes away only a key that the setup program saw appear.
!macro NoteToolbarKeyMade WIDTH
  SetRegView ${WIDTH}
  ClearErrors
  EnumRegKey $0 HKLM "${TOOLBAR_KEY}" 0
  ${If} ${Errors}
    SetRegView default
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "ToolbarKeyMade${WIDTH}" 1
  ${EndIf}
  SetRegView default
!macroend

; The maker's key, where the setup program was built with one: the add-on runs only upgrade
; programs signed with it. Machine-wide, so that a user cannot change it.
!macro WriteMachineSettings WIDTH
!ifdef UPGRADE_SIGNER_KEY
  SetRegView ${WIDTH}
  WriteRegStr HKLM "${SETTINGS_KEY}" "UpgradeSignerKey" "${UPGRADE_SIGNER_KEY}"
  SetRegView default
!endif
!macroend

; What an add-on of a width leaves in its view: machine-wide settings, and the toolbar key
; registration made.
!macro RemoveMachineKeys WIDTH
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "ToolbarKeyMade${WIDTH}"
  SetRegView ${WIDTH}
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  ${If} $0 == 1
    DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${TOOLBAR_KEY}"
  ${EndIf}
  SetRegView default
!macroend

Function .onInit
  !insertmacro SystemRegistrars
!ifdef TARGET_X64
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "This setup program is for 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
!endif
FunctionEnd

Section "AdWarden"
  SetShellVarContext all

  ; An install over an earlier one is an upgrade: the user's settings and lists stay as
  ; they are, and the add-on's registration opens its "upgraded" page, not the first-time one
  ; (the registration deletes the value again).
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${If} $0 != ""
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "UpgradeInProgress" 1
  ${EndIf}

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
!ifdef TARGET_X64
  File "/oname=hwguard.exe" "${X64_DIR}\hwguard\hwguard.exe"
  File "/oname=about.txt" "${X64_DIR}\hwguard\about.txt"
!else
  File "/oname=hwguard.exe" "${X86_DIR}\hwguard\hwguard.exe"
  File "/oname=about.txt" "${X86_DIR}\hwguard\about.txt"
!endif
  ; hwguard's "/uninstall" finds the installation folder, and the uninstaller in it, here.
  WriteINIStr "$INSTDIR\hwgrd.ini" "Main" "Dir" "$INSTDIR"

  ${If} $Regsvr32 != ""
    File "/oname=Adwarden.dll" "${X86_DIR}\addon\Adwarden.dll"
  ${EndIf}
  ${If} $Regsvr64 != ""
    SetOutPath "$INSTDIR\x64"
    File "/oname=Adwarden.dll" "${X64_DIR}\addon\Adwarden.dll"
    SetOutPath "$INSTDIR"
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /U'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${TRAY_PROGRAM}.lnk" "$INSTDIR\hwguard.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}" "/U"

  ; Last, once the uninstall entry exists: the toolbar offers its uninstall command only
  ; while there is one, and registration switches the toolbar on in the browser.
  ${If} $Regsvr32 != ""
    !insertmacro NoteToolbarKeyMade 32
    !insertmacro WriteMachineSettings 32
    !insertmacro Register 32 "$INSTDIR\Adwarden.dll" ""
  ${EndIf}
  ${If} $Regsvr64 != ""
    !insertmacro NoteToolbarKeyMade 64
    !insertmacro WriteMachineSettings 64
    ${If} $Regsvr32 != ""
      !insertmacro RegisterAsSecondWidth 64 "$INSTDIR\x64\Adwarden.dll"
    ${Else}
      !insertmacro Register 64 "$INSTDIR\x64\Adwarden.dll" ""
    ${EndIf}
  ${EndIf}
SectionEnd

Var Automatic
Var StartedByTrayProgram

Function un.onInit
  !insertmacro SystemRegistrars
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/A" $R1
  ${IfNot} ${Errors}
    StrCpy $Automatic 1
    SetAutoClose true
  ${EndIf}
  ; hwguard's "/uninstall" starts the uninstaller with its installation log as parameter,
  ; after it has put the Messenger service back itself.
  ClearErrors
  ${WordFind} $R0 "hwgrd.LOG" "E+1{" $R1
  ${IfNot} ${Errors}
    StrCpy $StartedByTrayProgram 1
  ${EndIf}
FunctionEnd

Function un.SkipWhenAutomatic
  ${If} $Automatic == 1
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all

  ; Unregistration switches the toolbar off in the browser, then removes the add-on's keys.
  ${If} ${FileExists} "$INSTDIR\x64\Adwarden.dll"
  ${AndIf} $Regsvr64 != ""
    !insertmacro Register 64 "$INSTDIR\x64\Adwarden.dll" "/u"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\Adwarden.dll"
  ${AndIf} $Regsvr32 != ""
    !insertmacro Register 32 "$INSTDIR\Adwarden.dll" "/u"
  ${EndIf}

  ; hwguard's "/uninstall" puts the Messenger service back and then starts the uninstaller
  ; of hwgrd.ini's folder. This one runs from a copy elsewhere (the system's way for an
  ; uninstaller that deletes itself), so the original goes first: hwguard then finds none
  ; to start, and no second uninstall begins.
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} $StartedByTrayProgram != 1
    ExecWait '"$INSTDIR\hwguard.exe" /uninstall'
  ${EndIf}

  ; A file still in use (a browser left open holds its add-on, hwguard may sit in the tray)
  ; goes at the system's next start.
  Delete /REBOOTOK "$INSTDIR\x64\Adwarden.dll"
  RMDir /REBOOTOK "$INSTDIR\x64"
  Delete /REBOOTOK "$INSTDIR\Adwarden.dll"
  Delete /REBOOTOK "$INSTDIR\hwguard.exe"
  Delete /REBOOTOK "$INSTDIR\about.txt"
  Delete /REBOOTOK "$INSTDIR\hwgrd.ini"
  RMDir /REBOOTOK "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\${TRAY_PROGRAM}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  ; What the add-on keeps: machine-wide settings, and the settings, lists and logs of the
  ; user who uninstalls.
  ${If} $Regsvr32 != ""
    !insertmacro RemoveMachineKeys 32
  ${EndIf}
  ${If} $Regsvr64 != ""
    !insertmacro RemoveMachineKeys 64
  ${EndIf}
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  SetShellVarContext current
  RMDir /r "$APPDATA\Adwarden"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
