; The Windows installer of Бланковед, made by windows.sh:
;   makensis -DVERSION=1.3.4 -DSTAGE=<folder> -DOUTFILE=<setup.exe> blankoved.nsi
; STAGE holds what is installed: blankoved.exe, fonts\ (URW Bookman and its licence),
; translations\qtbase_ru.qm, COPYING.txt (the program), COPYING-Qt.txt (Qt).
; A 64-bit installer for the 64-bit program (Windows refuses it on a 32-bit system).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define PRODUCT "Бланковед"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Blankoved"
!define CLASS_PROGID "Blankoved.Class"
!define TEMPLATES_PROGID "Blankoved.Templates"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "blankoved.ico"
!define MUI_UNICON "blankoved.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\blankoved.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; One file type: its name in Explorer, its icon and the program that opens it.
!macro FileType EXTENSION PROGID DESCRIPTION
    WriteRegStr HKLM "Software\Classes\.${EXTENSION}" "" "${PROGID}"
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${DESCRIPTION}"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\blankoved.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\blankoved.exe" "%1"'
!macroend

!macro RemoveFileType EXTENSION PROGID
    ; The extension is left alone if another program has taken it since.
    ReadRegStr $0 HKLM "Software\Classes\.${EXTENSION}" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegKey HKLM "Software\Classes\.${EXTENSION}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
!macroend

Section "${PRODUCT}"
    SetOutPath "$INSTDIR"
    File "${STAGE}\blankoved.exe"
    File "${STAGE}\COPYING.txt"
    File "${STAGE}\COPYING-Qt.txt"
    SetOutPath "$INSTDIR\fonts"
    File "${STAGE}\fonts\*.*"
    SetOutPath "$INSTDIR\translations"
    File "${STAGE}\translations\*.*"
    SetOutPath "$INSTDIR"

    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; For every user: the Start menu entry.
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\blankoved.exe" "" "$INSTDIR\blankoved.exe" 0

    !insertmacro FileType "blv" "${CLASS_PROGID}" "База выпускников Бланковеда"
    !insertmacro FileType "mkt" "${TEMPLATES_PROGID}" "Макеты бланков Бланковеда"
    ; Explorer shows the new icons and the program for the two types at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\blankoved.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program's files only: the classes, templates and settings the clerk made stay where they are.
Section "Uninstall"
    Delete "$INSTDIR\blankoved.exe"
    Delete "$INSTDIR\COPYING.txt"
    Delete "$INSTDIR\COPYING-Qt.txt"
    RMDir /r "$INSTDIR\fonts"
    RMDir /r "$INSTDIR\translations"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !insertmacro RemoveFileType "blv" "${CLASS_PROGID}"
    !insertmacro RemoveFileType "mkt" "${TEMPLATES_PROGID}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
