; The Windows installer of Quillmarsh, built by scripts/windows with NSIS.
; It installs for the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Quillmarsh, with a Start-menu shortcut and an entry
; in Apps & features; /S installs, and uninstalls, silently. The uninstaller
; removes the files the installer put there, the shortcut and the entry, and
; leaves the settings in HKCU\Software\VB and VBA Program Settings\QuillApp,
; as Visual Basic programs leave theirs.
;
; scripts/windows defines:
;   VERSION    the program's version
;   OUTFILE    the installer to write
;   LICENCE    the text of the licence page
;   FILES      a list of SetOutPath and File lines, one per folder and file
;   UNFILES    a list of Delete and RMDir lines that removes the same again

Unicode true
; The 64-bit stub: the program is 64-bit, and the default 32-bit stub would
; need a 32-bit Windows layer to run at all.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Quillmarsh"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmarsh"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quillmarsh"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quillmarsh.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Quillmarsh"
    SetShellVarContext current
    ; The folder the install goes in may be missing, as the per-user Programs
    ; folder is before the first per-user install: the uninstaller removes it
    ; again when it leaves it empty, and only then.
    ${GetParent} "$INSTDIR" $0
    IfFileExists "$0\*.*" +2
        WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$0"
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Quillmarsh.lnk" "$INSTDIR\quillmarsh.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quillmarsh developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillmarsh.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Quillmarsh.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: a file of the user's own stays, with its folder.
    RMDir "$INSTDIR"
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    StrCmp $0 "" +2
        RMDir "$0"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
