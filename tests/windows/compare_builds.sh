#!/usr/bin/env bash
# Runs every command of a list (tests/windows/commands.txt) with two builds of qvr and compares
# what they leave: the files byte for byte, standard output, the last line of standard error
# and the exit status. The one thing two runs cannot share is the time a change was made: the
# journal's records (change.json) and the output of `history` are compared with their times
# (and a script run's mark) left out, and the folders history names are written with each system's own separator.
# Prints one line per command and a closing "N passed, N failed".
# Usage: compare_builds.sh REFERENCE-QVR OTHER-QVR LIST
# (OTHER-QVR may be a wrapper, such as one that runs qvr.exe under wine.)
set -u
reference=$(realpath "$1")
other=$(realpath "$2")
list=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$reference" sample-league "$work/league" --teams 4 >/dev/null 2>&1 || { echo "FAIL: no sample league"; exit 1; }
# A script of the commands that edit in place, for the "run" lines.
printf 'zero-hits league.ros\ncontract-age league.drs --age up --contract down\n' >"$work/league/season.qvr"

# The times of the journal: "2027-01-02T10:20:30Z" in its records, "2027-01-02 10:20:30" as
# history shows them; and the mark of a script run, which no two runs share.
untimed() {  # untimed FILE...
  [ $# -eq 0 ] || sed -i -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[T ][0-9]{2}:[0-9]{2}:[0-9]{2}Z?/(time)/g' \
    -e 's/"id": "[^"]*"/"id": (run)/g' "$@"
}

passed=0
failed=0
number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  case "$line" in '' | '#'*) continue ;; esac
  setup=""
  command=$line
  if [[ $line == *" ;; "* ]]; then
    setup=${line%% ;; *}
    command=${line#* ;; }
  fi
  problems=()
  if ! eval "words=($command)" 2>/dev/null || [ ${#words[@]} -eq 0 ]; then
    failed=$((failed + 1))
    echo "DIFFERENT: $line (line $number): the line cannot be read as a command"
    continue
  fi
  for side in reference other; do
    rm -rf "$work/$side"
    cp -a "$work/league" "$work/$side"
    (
      cd "$work/$side" || exit 1
      # A setup may run this side's own qvr as "$QVR".
      QVR=$reference
      [ $side = other ] && QVR=$other
      [ -z "$setup" ] || eval "$setup" >/dev/null
      "$QVR" "${words[@]}" </dev/null >"$work/$side.out" 2>"$work/$side.err"
      echo $? >"$work/$side.status"
    )
    # What a read-only setup left must not keep the copy from being compared or removed.
    chmod -R u+w "$work/$side"
    mapfile -t records < <(find "$work/$side" -name change.json)
    untimed "${records[@]}"
    if [ "${words[0]}" = history ]; then
      untimed "$work/$side.out"
      sed -i -E '/^ *"folder": /s/\\\\/\//g' "$work/$side.out"
    fi
  done
  [ "$(cat "$work/reference.status")" = "$(cat "$work/other.status")" ] ||
    problems+=("status $(cat "$work/reference.status") and $(cat "$work/other.status")")
  cmp -s "$work/reference.out" "$work/other.out" || problems+=("standard output differs")
  [ "$(tail -n 1 "$work/reference.err")" = "$(tail -n 1 "$work/other.err")" ] ||
    problems+=("last error lines '$(tail -n 1 "$work/reference.err")' and '$(tail -n 1 "$work/other.err")'")
  differences=$(diff -r "$work/reference" "$work/other" 2>&1) || problems+=("files differ: ${differences//$'\n'/; }")
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
    echo "same: $line (status $(cat "$work/reference.status"))"
  else
    failed=$((failed + 1))
    echo "DIFFERENT: $line (line $number): ${problems[*]}"
  fi
done <"$list"
echo "comparison: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
