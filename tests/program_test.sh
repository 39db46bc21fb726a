#!/usr/bin/env bash
# The built program as a script calls it: statuses, standard output and the error's last line.
set -u
qvr="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$qvr" sample-league "$dir/league" --teams 4 >/dev/null || fail "sample-league"
cp "$dir/league/league.ros" "$dir/before.ros"

"$qvr" contract-age "$dir/league/league.ros" --contract up </dev/null >"$dir/out" 2>"$dir/err"
[ $? -eq 2 ] || fail "a missing answer without a terminal must give status 2"
[ -s "$dir/out" ] && fail "status 2 must print nothing on standard output"
cmp -s "$dir/before.ros" "$dir/league/league.ros" || fail "status 2 must not touch the roster"

"$qvr" zero-hits "$dir/league/missing.ros" >"$dir/out" 2>"$dir/err"
[ $? -eq 1 ] || fail "a missing roster must give status 1"
[ "$(tail -n 1 "$dir/err")" = "File not found." ] || fail "last line of standard error: $(tail -n 1 "$dir/err")"

printf 'contract-age %s --age up --contract cancel\ncontract-age %s --age down --contract cancel\n' \
  "$dir/league/league.drs" "$dir/league/league.drs" >"$dir/season.qvr"
"$qvr" run "$dir/season.qvr" || fail "script"
cmp -s "$dir/before.ros" "$dir/league/league.ros" || fail "ages up then down must give back the same bytes"

echo "program test: 1 passed, 0 failed"
