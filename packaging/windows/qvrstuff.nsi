; The installer of QVRStuff for 64-bit Windows: the window (qvrstuff.exe), the command line
; (qvr.exe) and readme.txt, for the person installing it alone, so that no administrator is
; needed. A Start menu entry opens the window; an uninstaller is registered with Windows; on
; request qvr.exe goes on the person's PATH.
;
; Made by the build (the windows-packages target), which defines:
;   VERSION  the program's version         STAGE  the folder holding the files to install
;   OUTFILE  the installer to write         ICON   the program's icon
;   LICENSE  the licence shown before installing (LICENSE at the repository's root)
;
; Silent use: setup.exe /S [/PATH] [/D=FOLDER]   (/PATH puts qvr.exe on the PATH; /D comes last)

Unicode true
; No copyright line is kept for the program: version information without one is what it is.
!pragma warning disable 9100
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"

!define PRODUCT "QVRStuff"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QVRStuff"
!define SETTINGS_KEY "Software\QVRStuff"
!define ENVIRONMENT_KEY "Environment"

!define PUBLISHER "The QVRStuff developers"

Name "${PRODUCT} ${VERSION}"
; The line under the pages names the program, not the tool that made the installer.
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\qvrstuff.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

; What to install is chosen before where: the folder page is the last before installing, and
; its button says Install.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var PathEntry     ; one entry of the PATH, while it is read
Var PathRest      ; what is left of the PATH to read
Var PathKept      ; the PATH without the program's folder

; The names are short enough for the components list; what each holds is said beside it.
Section "QVRStuff" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\qvrstuff.exe"
  File "${STAGE}\qvr.exe"
  File "${STAGE}\readme.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\qvrstuff.exe" "" "$INSTDIR\qvrstuff.exe" 0

  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\qvrstuff.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\readme.txt"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "qvr on the PATH" SecPath
  ClearErrors
  ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
  ${If} ${Errors}
    Call PathIsThere
    Pop $1
    ${If} $1 == 1
      ; Longer than this installer can read whole: rewriting it would cut it.
      DetailPrint "Your PATH is too long to change safely; qvr.exe was not put on it."
      MessageBox MB_OK|MB_ICONEXCLAMATION "Your PATH is too long to change safely, so qvr.exe was not put on it. Add $INSTDIR to it yourself." /SD IDOK
      Goto done
    ${EndIf}
    StrCpy $0 ""
  ${EndIf}
  Push $0
  Call PathHolds
  Pop $1
  ${If} $1 == 1
    DetailPrint "$INSTDIR is already on your PATH."
    Goto done
  ${EndIf}
  StrLen $1 "$0;$INSTDIR"
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    DetailPrint "Your PATH would be too long; qvr.exe was not put on it."
    MessageBox MB_OK|MB_ICONEXCLAMATION "Your PATH would become too long, so qvr.exe was not put on it. Add $INSTDIR to it yourself." /SD IDOK
    Goto done
  ${EndIf}
  ${If} $0 == ""
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$INSTDIR"
  ${Else}
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0;$INSTDIR"
  ${EndIf}
  ; The uninstaller takes off only what this installer put on.
  WriteRegDWORD HKCU "${SETTINGS_KEY}" "OnPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  done:
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "The window (qvrstuff.exe), the command line (qvr.exe) and readme.txt."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "Puts qvr.exe on your PATH, for scripts and the command prompt."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ; /PATH on the command line chooses the PATH entry, as the components page does.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecPath}
  ${EndIf}
FunctionEnd

; Pushes 1 when the user's environment has a value called Path, else 0.
!macro PATH_IS_THERE un
Function ${un}PathIsThere
  StrCpy $2 0
  StrCpy $3 0
  loop:
    ClearErrors
    EnumRegValue $4 HKCU "${ENVIRONMENT_KEY}" $3
    IfErrors found
    StrCmp $4 "" found
    StrCmp $4 "Path" 0 +3
      StrCpy $2 1
      Goto found
    IntOp $3 $3 + 1
    Goto loop
  found:
  Push $2
FunctionEnd
!macroend
!insertmacro PATH_IS_THERE ""

; Takes a PATH from the stack; pushes 1 when one of its entries is $INSTDIR (in any case, with
; or without a closing backslash), else 0. $PathKept is the PATH without those entries.
!macro PATH_HOLDS un
Function ${un}PathHolds
  Pop $PathRest
  StrCpy $PathKept ""
  StrCpy $5 0
  next:
    StrCmp $PathRest "" end
    ; The entry up to the next ";".
    StrCpy $6 0
    scan:
      StrCpy $7 $PathRest 1 $6
      StrCmp $7 "" cut
      StrCmp $7 ";" cut
      IntOp $6 $6 + 1
      Goto scan
    cut:
    StrCpy $PathEntry $PathRest $6
    IntOp $6 $6 + 1
    StrCpy $PathRest $PathRest "" $6
    StrCmp $PathEntry "$INSTDIR" mine
    StrCmp $PathEntry "$INSTDIR\" mine
    StrCmp $PathKept "" 0 +3
      StrCpy $PathKept $PathEntry
      Goto next
    StrCpy $PathKept "$PathKept;$PathEntry"
    Goto next
    mine:
      StrCpy $5 1
      Goto next
  end:
  Push $5
FunctionEnd
!macroend
!insertmacro PATH_HOLDS ""
!insertmacro PATH_HOLDS "un."

Section "Uninstall"
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "OnPath"
  ${If} $0 == 1
    ClearErrors
    ReadRegStr $1 HKCU "${ENVIRONMENT_KEY}" "Path"
    ${IfNot} ${Errors}
      Push $1
      Call un.PathHolds
      Pop $2
      ${If} $2 == 1
        ${If} $PathKept == ""
          DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
        ${Else}
          WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$PathKept"
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
      ${EndIf}
    ${Else}
      DetailPrint "Your PATH is too long to change safely; take $INSTDIR off it yourself."
    ${EndIf}
  ${EndIf}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\qvrstuff.exe"
  Delete "$INSTDIR\qvr.exe"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files of the person's own in the folder stay.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  ; Without a window nothing follows: the copy ends here.
  ${If} ${Silent}
    Call un.RemoveOwnCopy
  ${EndIf}
SectionEnd

; The uninstaller runs from a copy of itself that NSIS makes in a ~nsu folder of the temporary
; folder, so that it can delete the installed one; NSIS leaves that folder for Windows to
; remove at the next start. A hidden command removes it a moment after this copy has ended,
; with a second try for a slow end. It starts in the temporary folder, which it would
; otherwise hold open.
Function un.RemoveOwnCopy
  StrLen $0 "$TEMP\~nsu"
  StrCpy $1 "$EXEDIR" $0
  ${If} $1 == "$TEMP\~nsu"
    SetOutPath "$TEMP"
    ExecShell "open" "$SYSDIR\cmd.exe" '/c ping -n 3 127.0.0.1 >nul 2>nul & rmdir /s /q "$EXEDIR" 2>nul & ping -n 4 127.0.0.1 >nul 2>nul & rmdir /s /q "$EXEDIR" 2>nul' SW_HIDE
  ${EndIf}
FunctionEnd

; With a window, the copy ends when the window closes.
Function un.onGUIEnd
  Call un.RemoveOwnCopy
FunctionEnd
