; The Windows installer of ZEPO, made by tools/build-windows with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DSOURCE=<folder> -DICON=<zepo.ico> -DOUTFILE=<setup.exe> zepo.nsi
; Installs for all users into the 64-bit program folder; /S installs without asking. The
; installer is a 64-bit program itself, as ZEPO is (Wine without its 32-bit part runs it).
Unicode true
Target amd64-unicode
!include "MUI2.nsh"

!define KEY_UNINSTALL "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZEPO"
!define TABLE_TYPE "ZEPO.Tabelle"

Name "ZEPO ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ZEPO"
InstallDirRegKey HKLM "${KEY_UNINSTALL}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "ZEPO ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zepo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "ZEPO"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*"
    File "/oname=zepo.ico" "${ICON}"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

    CreateDirectory "$SMPROGRAMS\ZEPO"
    CreateShortCut "$SMPROGRAMS\ZEPO\ZEPO.lnk" "$INSTDIR\zepo.exe" "" "$INSTDIR\zepo.ico"
    CreateShortCut "$SMPROGRAMS\ZEPO\ZEPO deinstallieren.lnk" "$INSTDIR\Deinstallieren.exe"

    ; Tables of measured values (*.tab) open in ZEPO.
    WriteRegStr HKLM "Software\Classes\.tab" "" "${TABLE_TYPE}"
    WriteRegStr HKLM "Software\Classes\${TABLE_TYPE}" "" "ZEPO-Meßwerttabelle"
    WriteRegStr HKLM "Software\Classes\${TABLE_TYPE}\DefaultIcon" "" "$INSTDIR\zepo.ico"
    WriteRegStr HKLM "Software\Classes\${TABLE_TYPE}\shell\open\command" "" '"$INSTDIR\zepo.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\Applications\zepo.exe\shell\open\command" "" '"$INSTDIR\zepo.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\Applications\zepo.exe\SupportedTypes" ".tab" ""
    WriteRegStr HKLM "Software\Classes\Applications\zepo.exe\SupportedTypes" ".txt" ""
    WriteRegStr HKLM "Software\Classes\Applications\zepo.exe\SupportedTypes" ".asc" ""
    WriteRegStr HKLM "Software\Classes\Applications\zepo.exe\SupportedTypes" ".csv" ""

    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayName" "ZEPO"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayIcon" "$INSTDIR\zepo.ico"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "Comments" "Meßwerte messen, editieren, darstellen und auswerten"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKLM "${KEY_UNINSTALL}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKLM "${KEY_UNINSTALL}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY_UNINSTALL}" "NoRepair" 1
    ; Explorer shows the new file type at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\ZEPO\ZEPO.lnk"
    Delete "$SMPROGRAMS\ZEPO\ZEPO deinstallieren.lnk"
    RMDir "$SMPROGRAMS\ZEPO"

    ; The extension only when it still names our type: another program may have taken it since.
    ReadRegStr $0 HKLM "Software\Classes\.tab" ""
    StrCmp $0 "${TABLE_TYPE}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.tab"
    DeleteRegKey HKLM "Software\Classes\${TABLE_TYPE}"
    DeleteRegKey HKLM "Software\Classes\Applications\zepo.exe"
    DeleteRegKey HKLM "${KEY_UNINSTALL}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; Only what the installer put there: data files a user saved into the folder stay.
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\imageformats"
    RMDir /r "$INSTDIR\printsupport"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\fonts"
    RMDir /r "$INSTDIR\translations"
    RMDir /r "$INSTDIR\licenses"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\zepo.exe"
    Delete "$INSTDIR\zepo.ico"
    Delete "$INSTDIR\qt.conf"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
SectionEnd
