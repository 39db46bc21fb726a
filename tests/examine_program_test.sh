#!/usr/bin/env bash
# The built program's examine commands as a shell uses them: a preview whose reader goes away
# early still removes its copies, and the league stays as it was; a roster whose last bytes make
# no whole record is listed, previewed and compared before and after an operation that keeps them.
set -u
qvr="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$dir/tmp"
"$qvr" sample-league "$dir/league" --teams 255 >/dev/null || fail "sample-league"
cp -r "$dir/league" "$dir/before"

# Far more output than a pipe holds, so the preview writes on after its reader has gone.
TMPDIR="$dir/tmp" "$qvr" preview --full contract-age "$dir/league/league.ros" --age up --contract down | head -n 1 >/dev/null
[ -z "$(ls -A "$dir/tmp")" ] || fail "a preview whose reader went away left $(ls "$dir/tmp")"
diff -r "$dir/before" "$dir/league" >/dev/null || fail "a preview changed the league"

"$qvr" diff "$dir/league/league.ros" "$dir/before/league.ros" --exit-code >"$dir/out" || fail "equal files must give 0"
[ "$(cat "$dir/out")" = "The files are the same: 12750 records." ] || fail "diff of equal files: $(cat "$dir/out")"

tail_line="Both files end in the same 3 bytes that make no whole record."
"$qvr" sample-league "$dir/small" --teams 2 >/dev/null || fail "sample-league of 2 teams"
printf 'abc' >>"$dir/small/league.ros"
cp "$dir/small/league.ros" "$dir/small.ros"
"$qvr" show "$dir/small/league.ros" --team 2 | tail -n 1 | grep -q "^The last 3 bytes of the file make no whole record" ||
  fail "show does not tell of the last 3 bytes"
"$qvr" preview zero-hits "$dir/small/league.ros" --full >"$dir/out" || fail "preview of zero-hits"
grep -qxF "$tail_line" "$dir/out" || fail "preview of zero-hits: $(cat "$dir/out")"
"$qvr" zero-hits "$dir/small/league.ros" >/dev/null || fail "zero-hits"
"$qvr" diff "$dir/small.ros" "$dir/small/league.ros" >"$dir/out" || fail "diff after zero-hits"
grep -qxF "$tail_line" "$dir/out" || fail "diff after zero-hits: $(cat "$dir/out")"
head -c -1 "$dir/small/league.ros" >"$dir/shorter.ros"
"$qvr" diff "$dir/small/league.ros" "$dir/shorter.ros" --exit-code >"$dir/out" && fail "a shorter tail must give 1"
grep -qxF "The bytes after the last whole record: 3 -> 2" "$dir/out" || fail "diff of tails: $(cat "$dir/out")"

echo "examine program test: 2 passed, 0 failed"
