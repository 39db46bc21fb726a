#!/usr/bin/env bash
# qvrstuff started where it cannot show a window: one line that points to qvr and status 1,
# never Qt's abort; the version, help and a wrong argument need no display at all.
# Usage: start_up_test.sh QVRSTUFF VERSION
set -uo pipefail
program=$1 version=$2
passed=0
failed=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $1: expected [$2], got [$3]"
    failed=$((failed + 1))
  fi
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bare() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out/stdout" 2>"$out/stderr"; }

bare
check "no display: status" 1 $?
check "no display: one line on standard error that points to qvr" \
  "qvrstuff: there is no display to show the window on; qvr, the command line, does every button's work without one (qvr --help)" \
  "$(cat "$out/stderr")"
check "no display: nothing on standard output" "" "$(cat "$out/stdout")"
bare "$out"
check "no display, a folder given: status" 1 $?
bare --version
check "--version without a display: status" 0 $?
check "--version says the version as qvr does" "QVRStuff $version" "$(cat "$out/stdout")"
bare --help
check "--help: status" 0 $?
check "--help names FILE and FOLDER" yes "$(grep -q 'usage: qvrstuff \[FILE|FOLDER\]' "$out/stdout" && echo yes || echo no)"
bare "$out/missing.ros"
check "a missing file: status" 2 $?
check "a missing file: said first" "qvrstuff: no such file or folder: $out/missing.ros" "$(head -1 "$out/stderr")"

echo "start-up: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
