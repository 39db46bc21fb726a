#!/usr/bin/env bash
# Builds qvr.exe and the core tests for 64-bit Windows with mingw-w64 (the `windows` preset)
# and runs under wine: the test executable, the program test against qvr.exe, and every
# command of tests/windows/commands.txt with both the Linux build and qvr.exe, compared.
# Installs the compiler and wine when they are missing. Ends with "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

bash scripts/install-deps.sh windows

# Names are passed to wine, and by wine to the system, as UTF-8.
export LC_ALL=C.UTF-8

echo "== building qvr.exe and the tests for Windows"
cmake --preset windows >/dev/null
cmake --build --preset windows
# The reference the comparison holds qvr.exe to.
cmake --preset default >/dev/null
cmake --build --preset default --target qvr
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
prefixed=$SECONDS

exe=$PWD/build-windows/bin/qvr.exe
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
# The test program writes its report in text mode: CR LF line ends.
wine build-windows/bin/qvr_tests.exe --gtest_filter=-$left_out </dev/null 2>&1 | tr -d '\r' >"$work/tests.log" || true
grep -E '^\[  (FAILED|SKIPPED) ' "$work/tests.log" || true
tests_passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$work/tests.log")
tests_failed=$(grep -cE '^\[  FAILED  \] [A-Za-z].*\(' "$work/tests.log" || true)
if [ -z "$tests_passed" ]; then
  tail -30 "$work/tests.log"
  tests_passed=0
  tests_failed=$((tests_failed + 1))
fi
echo "core tests under wine: $tests_passed passed, $tests_failed failed"
count "$tests_passed" "$tests_failed"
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
if bash tests/program_test.sh "$work/qvr-wine"; then count 1 0; else count 0 1; fi
# A preview whose reader goes away early still removes its copies from the temporary folder,
# as the refused and the stopped previews of the program test must have done.
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
"$work/qvr-wine" sample-league "$work/pipe" --teams 255 >/dev/null
"$work/qvr-wine" preview contract-age "$work/pipe/league.ros" --age up --contract down | head -n 1 >/dev/null
if ls "$temp" | grep -q '^qvr-preview-'; then
  echo "FAIL: a preview left its copies in $temp"
  count 0 1
else
  echo "previews stopped, refused and with a closed pipe: 1 passed, 0 failed"
  count 1 0
fi

echo "== the same results from both builds"
compare_log=$work/compare.log
bash tests/windows/compare_builds.sh build/bin/qvr "$work/qvr-wine" tests/windows/commands.txt >"$compare_log" || true
grep -v '^same: ' "$compare_log" || true
compare_passed=$(sed -n 's/^comparison: \([0-9]*\) passed, \([0-9]*\) failed$/\1/p' "$compare_log")
compare_failed=$(sed -n 's/^comparison: \([0-9]*\) passed, \([0-9]*\) failed$/\2/p' "$compare_log")
count "${compare_passed:-0}" "${compare_failed:-1}"
compared=$SECONDS

echo "== times: build $((built - started))s, wine prefix $((prefixed - built))s, tests $((tested - prefixed))s," \
  "program test and comparison $((compared - tested))s"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
