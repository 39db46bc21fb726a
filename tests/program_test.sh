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

# Two commands at once on one league: the second waits for the first, and both changes are
# there every time, as if they had run one after the other.
"$qvr" sample-league "$dir/start" --teams 4 >/dev/null || fail "sample-league"
cp -r "$dir/start" "$dir/one-by-one"
"$qvr" contract-age "$dir/one-by-one/league.ros" --age up --contract cancel >/dev/null || fail "contract-age"
"$qvr" skills "$dir/one-by-one/league.ros" mod --by 5 >/dev/null || fail "skills"
cmp -s "$dir/start/league.ros" "$dir/one-by-one/league.ros" && fail "the two commands changed nothing"
for run in $(seq 20); do
  rm -rf "$dir/at-once"
  cp -r "$dir/start" "$dir/at-once"
  "$qvr" contract-age "$dir/at-once/league.ros" --age up --contract cancel >/dev/null 2>"$dir/err1" &
  first=$!
  "$qvr" skills "$dir/at-once/league.ros" mod --by 5 >/dev/null 2>"$dir/err2" &
  second=$!
  wait $first || fail "run $run: contract-age failed with status $?: $(cat "$dir/err1")"
  wait $second || fail "run $run: skills failed with status $?: $(cat "$dir/err2")"
  cmp -s "$dir/one-by-one/league.ros" "$dir/at-once/league.ros" || fail "run $run: a change was lost"
  ls -A "$dir/at-once" | grep -qE '^\.qvr[0-9a-f]{12}$' && fail "run $run: a temporary file was left"
done

# A league file far larger than any league is not copied for a preview, and nothing is left
# in the temporary folder.
mkdir "$dir/tmp"
cp -r "$dir/start" "$dir/big"
truncate -s 2G "$dir/big/league.drs"
TMPDIR="$dir/tmp" "$qvr" preview zero-stats "$dir/big/league.drs" --confirm yes >"$dir/out" 2>"$dir/err"
[ $? -eq 1 ] || fail "a preview of a 2 GiB database must fail"
case "$(tail -n 1 "$dir/err")" in
  "Too large to copy for a preview: 2147483648 bytes"*) ;;
  *) fail "preview of a huge file: $(tail -n 1 "$dir/err")" ;;
esac
[ -z "$(ls -A "$dir/tmp")" ] || fail "a refused preview left $(ls -A "$dir/tmp")"

# Out of memory: the program says so on its last line and leaves the league as it was. The
# clean-ups stream a database of any size; a development holds the whole roster, so a roster
# of 2 GiB outgrows the limit. Where the program cannot even start under a memory limit (a
# sanitizer's build reserves much), the check is left out.
if { (ulimit -v 300000; "$qvr" --version) >/dev/null 2>&1; } 2>/dev/null; then
  cp -r "$dir/start" "$dir/huge"
  truncate -s 2G "$dir/huge/league.ros"
  (ulimit -v 300000; "$qvr" develop "$dir/huge/league.ros" --age yes --contract yes) >"$dir/out" 2>"$dir/err"
  [ $? -eq 1 ] || fail "out of memory must give status 1"
  [ "$(tail -n 1 "$dir/err")" = "Not enough memory." ] || fail "out of memory: $(tail -n 1 "$dir/err")"
  [ "$(stat -c %s "$dir/huge/league.ros")" = 2147483648 ] || fail "out of memory changed the roster"
  [ -e "$dir/huge/RERATES.ROS" ] && fail "out of memory left a developed roster"
  ls -A "$dir/huge" | grep -qE '^\.qvr[0-9a-f]{12}$' && fail "out of memory left a temporary file"
  rm -rf "$dir/huge"
  # However little memory there is, from the least the system loader starts the program with
  # on: it prints its version or says "Not enough memory." with status 1, never an abort.
  # Below that the kernel cannot map the program at all (it ends it as a fault before any code
  # runs); the first limit where the loader itself says what it could not map is the start.
  start=2000
  while [ $start -lt 12000 ]; do
    (ulimit -v $start; "$qvr" --version) >/dev/null 2>"$dir/err"
    [ $? -eq 127 ] && grep -q "error while loading shared libraries" "$dir/err" && break
    start=$((start + 20))
  done
  [ $start -lt 12000 ] || fail "the loader never said what it could not map"
  for limit in $(seq $start 20 12000); do
    (ulimit -v $limit; "$qvr" --version) >"$dir/out" 2>"$dir/err"
    status=$?
    case $status in
      0) [ "$(cat "$dir/out")" = "$("$qvr" --version)" ] || fail "--version under $limit KiB printed $(cat "$dir/out")" ;;
      1) [ "$(tail -n 1 "$dir/err")" = "Not enough memory." ] || fail "--version under $limit KiB: $(tail -n 1 "$dir/err")" ;;
      127) ;;  # the system's loader could not start it: no code of ours ran
      *) fail "--version under $limit KiB ended with status $status: $(tail -n 1 "$dir/err")" ;;
    esac
  done
fi

# A script whose output folder may not be written is refused before its first line runs, and
# the line that cannot work is named; the line before it, which would change a roster, does
# not run. Root may write into any folder, so there qvr runs as nobody, where it can; a
# folder's permission bits mean nothing to Windows.
as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if [ -z "${QVR_PROGRAM_UNDER_WINE:-}" ] && { [ "$(id -u)" -ne 0 ] || [ ${#as[@]} -gt 0 ]; }; then
  mkdir "$dir/locked"
  cp -r "$dir/start" "$dir/locked/open"
  cp -r "$dir/start" "$dir/locked/shut"
  printf 'zero-hits %s\nawards %s\n' "$dir/locked/open/league.ros" "$dir/locked/shut/league.ros" >"$dir/locked/season.qvr"
  chmod -R a+rwX "$dir/locked" && chmod a+x "$dir" && chmod a-w "$dir/locked/shut"
  "${as[@]}" "$qvr" run "$dir/locked/season.qvr" >"$dir/out" 2>"$dir/err"
  [ $? -eq 2 ] || fail "a script writing into a read-only folder must give status 2: $(cat "$dir/err")"
  [ "$(cat "$dir/err")" = "qvr: $dir/locked/season.qvr:2: $dir/locked/shut/Awards.txt: File access denied." ] ||
    fail "a read-only output folder: $(cat "$dir/err")"
  cmp -s "$dir/start/league.ros" "$dir/locked/open/league.ros" || fail "a refused script ran its first line"
  chmod u+w "$dir/locked/shut" && chmod go-rwx "$dir"
else
  echo "program test: the read-only folder left out, where no user is there who may not write it"
fi

# A Windows program run under wine is ended by a POSIX signal without being told (as by
# TerminateProcess), and makes its copies in Windows' own temporary folder, not in TMPDIR: there
# the stopped previews would test nothing and leave copies behind, so they are left out.
if [ -n "${QVR_PROGRAM_UNDER_WINE:-}" ]; then
  echo "program test: the stopped previews left out under wine, which ends the program without a word"
  echo "program test: 1 passed, 0 failed"
  exit 0
fi

# A preview stopped by a signal while it copies ends promptly and takes its copies with it.
truncate -s 60M "$dir/big/league.drs"
TMPDIR="$dir/tmp" "$qvr" preview zero-stats "$dir/big/league.drs" --confirm yes >/dev/null 2>&1 &
preview=$!
sleep 0.05
kill -TERM $preview 2>/dev/null
wait $preview
status=$?
[ $status -eq 143 ] || [ $status -eq 0 ] || [ $status -eq 1 ] || fail "a stopped preview ended with status $status"
[ -z "$(ls -A "$dir/tmp")" ] || fail "a stopped preview left $(ls -A "$dir/tmp")"

# Stopped later, while the command runs on the copies or while they are compared with the
# league, it ends as promptly and leaves nothing either.
for part in $(seq 1400); do cat "$dir/start/league.drs"; done >"$dir/big/league.drs"
for copies in 1 2 3; do cat "$dir/big/league.drs" "$dir/big/league.drs" >"$dir/twice"; mv "$dir/twice" "$dir/big/league.drs"; done
for delay in 0.5 1.5 2.5; do
  TMPDIR="$dir/tmp" "$qvr" preview zero-stats "$dir/big/league.drs" --confirm yes >/dev/null 2>&1 &
  preview=$!
  sleep $delay
  signalled=$SECONDS
  kill -TERM $preview 2>/dev/null
  wait $preview
  status=$?
  [ $status -eq 143 ] || [ $status -eq 0 ] || fail "a preview stopped after $delay s ended with status $status"
  [ -z "$(ls -A "$dir/tmp")" ] || fail "a preview stopped after $delay s left $(ls -A "$dir/tmp")"
  echo "preview stopped $delay s after its start: status $status, ended within $((SECONDS - signalled)) s of the signal"
done

echo "program test: 1 passed, 0 failed"
