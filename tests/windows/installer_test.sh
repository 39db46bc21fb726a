#!/usr/bin/env bash
# The installer and the portable archive under wine, in the wine prefix of WINEPREFIX: the
# archive holds the programs and readme.txt; a silent install puts them in the folder asked for,
# with a Start menu entry, an uninstaller registered with Windows and, when asked, qvr.exe on
# the person's PATH after what was there; the installed programs run on a sample league as the
# Linux build does; the uninstaller takes every file and registry entry away again and leaves
# the PATH as it found it.
# Usage: installer_test.sh SETUP.EXE ARCHIVE.ZIP VERSION LINUX-QVR WORK-FOLDER
# Ends with "installer: N passed, N failed".
set -uo pipefail
setup=$1 archive=$2 version=$3 linux_qvr=$4 work=$5
mkdir -p "$work"
passed=0
failed=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
    passed=$((passed + 1))
  else
    echo "FAIL: $1: expected [$2], got [$3]"
    failed=$((failed + 1))
  fi
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QVRStuff'
settings_key='HKCU\Software\QVRStuff'
# The value of a registry entry, or "(none)".
value() {  # value KEY NAME
  local shown
  shown=$(wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p")
  echo "${shown:-(none)}"
}
key_there() { wine reg query "$1" </dev/null >/dev/null 2>&1 && echo yes || echo no; }
menu_entry() {
  local programs
  programs=$(winepath -u "$(wine cmd /c echo %APPDATA% </dev/null | tr -d '\r')")/Microsoft/Windows/"Start Menu"/Programs
  [ -f "$programs/QVRStuff.lnk" ] && echo yes || echo no
}
# The uninstaller's copies of itself left in the temporary folder.
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
copies() { ls -d "$temp"/~nsu*.tmp 2>/dev/null | wc -l; }
# Waits for the uninstaller's copy in the temporary folder to be taken away after it ended.
wait_no_copies() {
  for _ in $(seq 200); do
    [ "$(copies)" -eq 0 ] && return 0
    sleep 0.2
  done
}
# Waits for the uninstaller, which runs on from a copy of itself, to take the folder away.
wait_gone() {
  for _ in $(seq 150); do
    [ -e "$1" ] || return 0
    sleep 0.2
  done
}

echo "-- the portable archive"
check "it holds the programs and readme.txt in one folder" \
  "QVRStuff-$version/ QVRStuff-$version/qvr.exe QVRStuff-$version/qvrstuff.exe QVRStuff-$version/readme.txt" \
  "$(unzip -Z1 "$archive" | sort | tr '\n' ' ' | sed 's/ $//')"
unzip -q -o "$archive" -d "$work/unzipped"
portable=$work/unzipped/QVRStuff-$version
check "readme.txt is the user's guide with Windows line ends" "$(md5sum <packaging/windows/readme.txt)" \
  "$(md5sum <"$portable/readme.txt")"

echo "-- a silent install into a folder of its own, with qvr.exe on the PATH"
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f </dev/null >/dev/null 2>&1
wine "$setup" /S /PATH '/D=C:\QVRTest' </dev/null >/dev/null 2>&1
check "the installer ends with status 0" 0 $?
folder=$(winepath -u 'C:\QVRTest')
check "the folder holds both programs, readme.txt and the uninstaller" \
  "qvr.exe qvrstuff.exe readme.txt uninstall.exe" "$(ls "$folder" 2>/dev/null | sort | tr '\n' ' ' | sed 's/ $//')"
for file in qvr.exe qvrstuff.exe readme.txt; do
  check "$file is the archive's" yes "$(cmp -s "$folder/$file" "$portable/$file" && echo yes || echo no)"
done
check "a Start menu entry opens the window" yes "$(menu_entry)"
check "the uninstaller is registered: its name" "QVRStuff $version" "$(value "$uninstall_key" DisplayName)"
check "the uninstaller is registered: its version" "$version" "$(value "$uninstall_key" DisplayVersion)"
check "the uninstaller is registered: how to run it" '"C:\QVRTest\uninstall.exe"' \
  "$(value "$uninstall_key" UninstallString)"
check "the uninstaller is registered: its publisher" "The QVRStuff developers" "$(value "$uninstall_key" Publisher)"
check "the uninstaller is registered: its help is the installed readme.txt" 'C:\QVRTest\readme.txt' \
  "$(value "$uninstall_key" HelpLink)"
# In kilobytes, as Windows shows it: at least what the two programs and readme.txt take.
size_kb=$(( ($(cat "$folder/qvr.exe" "$folder/qvrstuff.exe" "$folder/readme.txt" | wc -c) + 1023) / 1024 ))
estimated=$(value "$uninstall_key" EstimatedSize)
check "the uninstaller is registered: its size in kilobytes" yes \
  "$([ "$estimated" != "(none)" ] && [ $((estimated)) -ge "$size_kb" ] && echo yes || echo no)"
check "qvr.exe's folder follows what the PATH held" 'C:\Tools;C:\QVRTest' "$(value 'HKCU\Environment' Path)"

echo "-- the installed programs"
check "qvr.exe --version" "QVRStuff $version" "$(wine 'C:\QVRTest\qvr.exe' --version </dev/null 2>&1 | tr -d '\r')"
check "qvrstuff.exe --version" "QVRStuff $version" \
  "$(wine 'C:\QVRTest\qvrstuff.exe' --version </dev/null 2>&1 | tr -d '\r')"
check "qvr is found on the PATH" "QVRStuff $version" "$(wine cmd /c qvr --version </dev/null 2>&1 | tr -d '\r')"
"$linux_qvr" sample-league "$work/linux" >/dev/null
"$linux_qvr" sample-league "$work/windows" >/dev/null
linux_says=$("$linux_qvr" contract-age "$work/linux/league.ros" --age up --contract down 2>&1)
windows_says=$(wine 'C:\QVRTest\qvr.exe' contract-age "$(winepath -w "$work/windows/league.ros")" --age up --contract down \
  </dev/null 2>&1 | tr -d '\r')
check "contract-age on the sample league says what the Linux build says" "$linux_says" "$windows_says"
check "and leaves the same roster" yes \
  "$(cmp -s "$work/linux/league.ros" "$work/windows/league.ros" && echo yes || echo no)"

echo "-- the silent uninstall"
rm -rf "$temp"/~nsu*.tmp
wine 'C:\QVRTest\uninstall.exe' /S </dev/null >/dev/null 2>&1
wait_gone "$folder"
check "every installed file and the folder are gone" no "$([ -e "$folder" ] && echo yes || echo no)"
wait_no_copies
check "the uninstaller's copy of itself is gone from the temporary folder" 0 "$(copies)"
check "the Start menu entry is gone" no "$(menu_entry)"
check "the uninstaller's registration is gone" no "$(key_there "$uninstall_key")"
check "the program's own registry key is gone" no "$(key_there "$settings_key")"
check "the PATH is as it was" 'C:\Tools' "$(value 'HKCU\Environment' Path)"
check "qvr is no longer found" no \
  "$(wine cmd /c qvr --version </dev/null 2>&1 | tr -d '\r' | grep -qx "QVRStuff $version" && echo yes || echo no)"

echo "-- an install where it goes by default, the PATH left alone"
wine "$setup" /S </dev/null >/dev/null 2>&1
default=$(winepath -u "$(value "$uninstall_key" InstallLocation)")
check "it goes into the person's own programs folder" yes \
  "$(case "$default" in */AppData/Local/Programs/QVRStuff) [ -f "$default/qvrstuff.exe" ] && echo yes ;; esac)"
check "the PATH is not touched" 'C:\Tools' "$(value 'HKCU\Environment' Path)"
wine "$default/uninstall.exe" /S </dev/null >/dev/null 2>&1
wait_gone "$default"
check "its uninstall takes it all away again" "no no" \
  "$([ -e "$default" ] && echo yes || echo no) $(key_there "$uninstall_key")"
check "and still leaves the PATH alone" 'C:\Tools' "$(value 'HKCU\Environment' Path)"

echo "installer: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
