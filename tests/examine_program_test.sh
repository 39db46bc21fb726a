#!/usr/bin/env bash
# The built program's examine commands as a shell uses them: a preview whose reader goes away
# early still removes its copies, and the league stays as it was.
set -u
qvr="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$dir/tmp"
"$qvr" sample-league "$dir/league" --teams 255 >/dev/null || fail "sample-league"
cp -r "$dir/league" "$dir/before"

# Far more output than a pipe holds, so the preview writes on after its reader has gone.
TMPDIR="$dir/tmp" "$qvr" preview contract-age "$dir/league/league.ros" --age up --contract down | head -n 1 >/dev/null
[ -z "$(ls -A "$dir/tmp")" ] || fail "a preview whose reader went away left $(ls "$dir/tmp")"
diff -r "$dir/before" "$dir/league" >/dev/null || fail "a preview changed the league"

"$qvr" diff "$dir/league/league.ros" "$dir/before/league.ros" --exit-code >"$dir/out" || fail "equal files must give 0"
[ "$(cat "$dir/out")" = "The files are the same: 12750 records." ] || fail "diff of equal files: $(cat "$dir/out")"

echo "examine program test: 1 passed, 0 failed"
