; Lumetra's installer for Windows: per machine, into Program Files, in Italian, with a Start
; menu entry and an uninstaller. Built by scripts/package-windows, which passes
;   /DSORGENTE=<folder with everything to install>  /DUSCITA=<lumetra-setup.exe>
;   /DICONA=<lumetra.ico>  /DVERSIONE=<x.y.z>  /DFILE_ELENCO=<uninstall list, made from SORGENTE>
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

!define CHIAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumetra"

Name "Lumetra"
Caption "Installazione di Lumetra ${VERSIONE}"
OutFile "${USCITA}"
InstallDir "$PROGRAMFILES64\Lumetra"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true
VIProductVersion "${VERSIONE}.0"
VIAddVersionKey /LANG=1040 "ProductName" "Lumetra"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di Lumetra"
VIAddVersionKey /LANG=1040 "CompanyName" "Progetto Lumetra"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSIONE}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSIONE}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "Progetto Lumetra"

!define MUI_ICON "${ICONA}"
!define MUI_UNICON "${ICONA}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\lumetra.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Lumetra"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Lumetra richiede Windows a 64 bit." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "Lumetra"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SORGENTE}\*.*"
  WriteUninstaller "$INSTDIR\disinstalla.exe"
  CreateDirectory "$SMPROGRAMS\Lumetra"
  CreateShortcut "$SMPROGRAMS\Lumetra\Lumetra.lnk" "$INSTDIR\lumetra.exe" "" "$INSTDIR\lumetra.exe" 0
  CreateShortcut "$SMPROGRAMS\Lumetra\Disinstalla Lumetra.lnk" "$INSTDIR\disinstalla.exe"
  WriteRegStr HKLM "${CHIAVE}" "DisplayName" "Lumetra"
  WriteRegStr HKLM "${CHIAVE}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKLM "${CHIAVE}" "Publisher" "Progetto Lumetra"
  WriteRegStr HKLM "${CHIAVE}" "DisplayIcon" "$INSTDIR\lumetra.exe,0"
  WriteRegStr HKLM "${CHIAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHIAVE}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
  WriteRegStr HKLM "${CHIAVE}" "QuietUninstallString" '"$INSTDIR\disinstalla.exe" /S'
  WriteRegDWORD HKLM "${CHIAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHIAVE}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; Only what the installer put there goes: a folder chosen by hand that holds other files keeps
; them. The pupils' settings and reports (C:\ImpostazioniProgrammiOrsel) are theirs and stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Lumetra\Lumetra.lnk"
  Delete "$SMPROGRAMS\Lumetra\Disinstalla Lumetra.lnk"
  RMDir "$SMPROGRAMS\Lumetra"
  !include "${FILE_ELENCO}"
  Delete "$INSTDIR\disinstalla.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CHIAVE}"
SectionEnd
