#!/usr/bin/env bash
# Builds qvr.exe, qvrstuff.exe, their tests, the installer and the portable archive for 64-bit
# Windows with mingw-w64 (the `windows` preset) and runs under wine: the core tests, the
# program test against qvr.exe, every command of tests/windows/commands.txt with both the
# Linux build and qvr.exe, compared, and the league's site written by both, file by file; the window's own tests (its texts also at 120 and 144
# dpi), the real window driven from outside with a picture of each page at 96 and 144 dpi, a
# picture of each page of the installer and the uninstaller, and the installer installed and
# uninstalled silently.
# Installs the compiler, wine and the packaging tools when they are missing.
# QVR_WINDOWS_BUILD and QVR_LINUX_BUILD name other build folders (already configured) than
# the presets' build-windows and build. Ends with "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

bash scripts/install-deps.sh windows
# The installer is made with makensis (nsis) and the portable archive with zip; Tahoma, the
# window's face, comes with wine's own fonts (fonts-wine), without which wine draws the window
# in another face.
tools=()
command -v makensis >/dev/null || tools+=(nsis)
command -v zip >/dev/null || tools+=(zip)
[ -f /usr/share/wine/fonts/tahoma.ttf ] || tools+=(fonts-wine)
if [ ${#tools[@]} -gt 0 ]; then
  echo "Installing: ${tools[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${tools[@]}" >/dev/null
fi

# The window needs a display, a virtual one where there is none: the whole run is on it, so
# that the wine server and the desktop it starts see the same one.
if [ -z "${QVR_WINDOWS_TEST_DISPLAY:-}" ]; then
  export QVR_WINDOWS_TEST_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

# Names are passed to wine, and by wine to the system, as UTF-8.
export LC_ALL=C.UTF-8

echo "== building qvr.exe, qvrstuff.exe, the tests and the packages for Windows"
win_build=${QVR_WINDOWS_BUILD:-}
if [ -z "$win_build" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows
  win_build=build-windows
else
  cmake --build "$win_build" -j2
fi
cmake --build "$win_build" --target windows-packages
win_build=$(realpath "$win_build")
# The reference the comparison holds qvr.exe to.
linux_build=${QVR_LINUX_BUILD:-}
if [ -z "$linux_build" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target qvr qvr_docs_files
  linux_build=build
else
  cmake --build "$linux_build" -j2 --target qvr qvr_docs_files
fi
linux_qvr=$(realpath "$linux_build/bin/qvr")
built=$SECONDS

# One wine prefix for the run, and one wine server kept running for it, so that each program
# started under wine costs a fraction of a second instead of starting the server again.
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap stop_wine EXIT
echo "== making a wine prefix"
# The server and the services it starts must not hold this script's output open.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1
# Windows' own fonts as wine ships them (Tahoma, the window's face, among them), where every
# Windows keeps them; and one desktop of a fixed size, drawn by wine with the windows' frames
# as Windows draws them, for the pictures.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
prefixed=$SECONDS

exe=$win_build/bin/qvr.exe
# Wine looks for its server under TMPDIR: a run given a TMPDIR of its own would start a second
# server there, and leave its folder behind. qvr.exe's temporary folder is Windows' own, which
# the preview checks below look into.
cat >"$work/qvr-wine" <<EOF
#!/bin/sh
unset TMPDIR
exec wine "$exe" "\$@"
EOF
chmod +x "$work/qvr-wine"

passed=0
failed=0
count() {  # count PASSED FAILED
  passed=$((passed + $1))
  failed=$((failed + $2))
}

echo "== the core tests under wine"
# Tests left out under wine, each for its reason; what Windows does instead is tested beside them.
not_here=(
  # The POSIX quoting of script lines, where a backslash escapes; ScriptQuoting tests both
  # rule sets on every system.
  SplitWords.SplitsAsAShellDoes
  # POSIX permission bits and symbolic links; WindowsFiles tests the read-only attribute and
  # Windows' own links.
  AtomicRewrite.KeepsPermissionsAndSymbolicLinks
  # They check the XML with xmllint, a Linux program; the comparison below holds qvr.exe's
  # XML files to the Linux build's byte for byte.
  XmlExport.TextsFromTheRecordsAreMadeSafeAndTheFilesParse
  XmlExport.TheWidestValuesAreWrittenWhole
  # Its heading line holds the scratch folder's path, which wine's temporary folder makes
  # longer than the line it allows.
  Show.EveryTableFitsAHundredColumnsAndShowsNoRawControlByte
)
left_out=$(IFS=:; echo "${not_here[*]}")
# Runs a program under wine for at most SECONDS: limited SECONDS PROGRAM ARGS... A program
# left waiting (a window nobody answers) would hold CI until its own limit: after SECONDS
# every process of the prefix is ended, and the server started again for the next step.
limited() {
  local seconds=$1 status=0
  shift
  timeout -k 10 "$seconds" "$@" </dev/null || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL: $* did not end within ${seconds}s"
    wineserver -k 2>/dev/null || true
    wineserver -p </dev/null >/dev/null 2>&1
  fi
  return 0
}
# Runs a GoogleTest program under wine and counts its tests: gtest LABEL PROGRAM ARGS...
# QVR_WINE_LIMIT: seconds allowed to each test program (600).
limit=${QVR_WINE_LIMIT:-600}
gtest() {
  local label=$1 log=$work/$1.log
  shift
  # The test program writes its report in text mode: CR LF line ends. Into a file, not a pipe:
  # the services wine starts may hold a pipe open after the program has ended. A program that
  # hangs is ended with everything else of the prefix, and counted as failed below.
  limited "$limit" wine "$@" >"$log.raw" 2>&1
  tr -d '\r' <"$log.raw" >"$log"
  grep -E '^\[  (FAILED|SKIPPED) ' "$log" || true
  local ok bad
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log")
  bad=$(grep -cE '^\[  FAILED  \] [A-Za-z].*\(' "$log" || true)
  if [ -z "$ok" ]; then
    tail -30 "$log"
    ok=0
    bad=$((bad + 1))
  fi
  echo "$label under wine: $ok passed, $bad failed"
  count "$ok" "$bad"
}
gtest "core tests" "$win_build/bin/qvr_tests.exe" --gtest_filter=-$left_out
tested=$SECONDS

echo "== the program tests against qvr.exe"
# Fully static: nothing but DLLs that every Windows has, so qvr.exe runs wherever it is copied.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
others=$(echo "$dlls" | grep -vxE 'kernel32.dll|msvcrt.dll|shell32.dll|user32.dll|advapi32.dll' || true)
if [ -z "$others" ]; then
  echo "qvr.exe needs only system DLLs:" $dlls
  count 1 0
else
  echo "FAIL: qvr.exe needs DLLs that not every Windows has:" $others
  count 0 1
fi
if QVR_PROGRAM_UNDER_WINE=1 bash tests/program_test.sh "$work/qvr-wine"; then count 1 0; else count 0 1; fi
# A preview whose reader goes away early still removes its copies from the temporary folder,
# as the refused previews of the program test must have done (a preview stopped by a signal
# cannot under wine, which ends it without a word).
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
"$work/qvr-wine" sample-league "$work/pipe" --teams 255 --quiet >/dev/null
"$work/qvr-wine" preview --full contract-age "$work/pipe/league.ros" --age up --contract down | head -n 1 >/dev/null
if ls "$temp" | grep -q '^qvr-preview-'; then
  echo "FAIL: a preview left its copies in $temp"
  count 0 1
else
  echo "previews stopped, refused and with a closed pipe: 1 passed, 0 failed"
  count 1 0
fi

echo "== the same results from both builds"
compare_log=$work/compare.log
# The list's own lines, then each button's command with its entry's answers.
cat tests/windows/commands.txt "$linux_build/share/examples.txt" >"$work/commands.txt"
bash tests/windows/compare_builds.sh "$linux_qvr" "$work/qvr-wine" "$work/commands.txt" >"$compare_log" || true
grep -v '^same: ' "$compare_log" || true
compare_passed=$(sed -n 's/^comparison: \([0-9]*\) passed, \([0-9]*\) failed$/\1/p' "$compare_log")
compare_failed=$(sed -n 's/^comparison: \([0-9]*\) passed, \([0-9]*\) failed$/\2/p' "$compare_log")
count "${compare_passed:-0}" "${compare_failed:-1}"

# Counts the closing line "LABEL: N passed, N failed" of a log.
count_log() {  # count_log LABEL LOG
  local ok bad
  ok=$(sed -n "s/^$1: \([0-9]*\) passed, \([0-9]*\) failed$/\1/p" "$2")
  bad=$(sed -n "s/^$1: \([0-9]*\) passed, \([0-9]*\) failed$/\2/p" "$2")
  count "${ok:-0}" "${bad:-1}"
}

echo "== the league's site from both builds"
# The site of a league with seasons kept, and of the largest league, file by file.
timeout -k 10 600 bash tests/windows/site_test.sh "$linux_qvr" "$work/qvr-wine" >"$work/site.log" 2>&1 || true
cat "$work/site.log"
count_log site "$work/site.log"
compared=$SECONDS

# The scale wine gives its windows: DPI (96, 120, 144) as a monitor of that scale would; the
# wine server is started again for it to be read.
scale() {  # scale DPI
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -p </dev/null >/dev/null 2>&1
}

echo "== the window, qvrstuff.exe, under wine"
gtest "window tests" "$win_build/bin/qvrstuff_win_tests.exe"
# The boxes and tooltips, which Windows lays out itself, at the scales other than 96 too.
for dpi in 120 144; do
  scale "$dpi"
  gtest "window texts at $dpi dpi" "$win_build/bin/qvrstuff_win_tests.exe" --gtest_filter='WinCaptionsFit.*'
done
scale 96
window=$win_build/bin/qvrstuff.exe
dlls=$(x86_64-w64-mingw32-objdump -p "$window" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
others=$(echo "$dlls" | grep -vxE 'kernel32.dll|msvcrt.dll|user32.dll|gdi32.dll|comctl32.dll|comdlg32.dll|uxtheme.dll|shell32.dll|ole32.dll|advapi32.dll' || true)
if [ -z "$others" ]; then
  echo "qvrstuff.exe needs only system DLLs:" $dlls
  count 1 0
else
  echo "FAIL: qvrstuff.exe needs DLLs that not every Windows has:" $others
  count 0 1
fi
# The real program, driven from outside as a person would, changing the league and taking a
# change back; the pictures stay for people to look at.
pictures=$win_build/screenshots
rm -rf "$pictures" "$work/league"
"$linux_qvr" sample-league "$work/league" --quiet >/dev/null
limited 300 wine "$win_build/bin/qvrstuff_shots.exe" "$window" "$(winepath -w "$pictures")" \
  "$(winepath -w "$work/league")" >"$work/shots.raw" 2>&1
tr -d '\r' <"$work/shots.raw" >"$work/shots.log"
# The open-file dialog asks for the name of wine's drive of the whole file system, which it
# cannot give: it says so, and that is all.
grep -vE '^ok: |^wine: Read access denied for device' "$work/shots.log" || true
count_log shots "$work/shots.log"
# The same at 144 dpi, each picture's name ending in -144dpi, on a league as new: the History
# page lists the changes of this run alone.
rm -rf "$work/league"
"$linux_qvr" sample-league "$work/league" --quiet >/dev/null
scale 144
limited 300 wine "$win_build/bin/qvrstuff_shots.exe" "$window" "$(winepath -w "$pictures")" \
  "$(winepath -w "$work/league")" -144dpi >"$work/shots144.raw" 2>&1
scale 96
tr -d '\r' <"$work/shots144.raw" >"$work/shots144.log"
grep -vE '^ok: |^wine: Read access denied for device' "$work/shots144.log" || true
count_log shots "$work/shots144.log"
echo "pictures of the window: $pictures"
windowed=$SECONDS

echo "== the installer and the portable archive"
version=$(sed -n 's/^project(QVRStuff VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Each page of the installer and the uninstaller, gone through by hand into a folder of its
# own, with a picture of each.
limited 300 wine "$win_build/bin/qvrstuff_shots.exe" --installer "$(winepath -w "$win_build/QVRStuff-$version-setup.exe")" \
  "$(winepath -w "$pictures")" 'C:\QVRShots' >"$work/setup-shots.raw" 2>&1
tr -d '\r' <"$work/setup-shots.raw" >"$work/setup-shots.log"
grep -v '^ok: ' "$work/setup-shots.log" || true
count_log shots "$work/setup-shots.log"
timeout -k 10 600 bash tests/windows/installer_test.sh "$win_build/QVRStuff-$version-setup.exe" "$win_build/QVRStuff-$version-win64.zip" \
  "$version" "$linux_qvr" "$work/installer" >"$work/installer.log" 2>&1 || true
grep -v '^ok: ' "$work/installer.log" || true
count_log installer "$work/installer.log"
installed=$SECONDS

echo "== times: build $((built - started))s, wine prefix $((prefixed - built))s, tests $((tested - prefixed))s," \
  "program test and comparison $((compared - tested))s, window $((windowed - compared))s," \
  "installer $((installed - windowed))s"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
