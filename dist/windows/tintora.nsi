; The Windows installer: Tintora's folder (the zip's, made by package.sh)
; into Program Files, a Start-menu entry and an uninstaller, and the
; uninstaller's entry among the installed programs; nothing else. Built by
; package.sh with makensis -DVERSION=... -DSOURCE=<folder> -DOUTFILE=<exe>.
; A 64-bit installer for the 64-bit program: no 32-bit layer needed.
Target amd64-unicode

Name "Tintora"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tintora"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tintora"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tintora"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tintora.lnk" "$INSTDIR\tintora.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tintora"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tintora.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\Tintora.lnk"
    ; The folder as installed; the colours and settings in the user's
    ; AppData are the user's, and stay.
    RMDir /r "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
