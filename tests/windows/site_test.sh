#!/usr/bin/env bash
# The league's site from qvr.exe and from the Linux build: the sample league with three seasons
# kept (tests/site/history_league.sh, made by the Linux build) and its site with the roster from
# before, the breakthroughs and a title of markup and letters beyond ASCII, written by each
# build into a folder of its own; both folders must hold the same files with the same bytes,
# file by file. Then each build writes its site again over the other's, which must leave every
# file as it was; and the site of the largest sample league (255 teams, every player in the
# database too) from each build, compared likewise. Prints a line per difference and a closing "site: N passed, N failed".
# Usage: site_test.sh LINUX-QVR OTHER-QVR (OTHER-QVR may be a wrapper that runs qvr.exe under wine)
set -u
linux=$(realpath "$1")
other=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
check() {  # check LABEL REFERENCE-FOLDER OTHER-FOLDER
  local files differences
  files=$(find "$2" -type f | wc -l)
  if differences=$(diff -r "$2" "$3" 2>&1) && [ "$files" -gt 100 ]; then
    passed=$((passed + 1))
    echo "same: $1 ($files files)"
  else
    failed=$((failed + 1))
    echo "DIFFERENT: $1 ($files files): $(head -n 20 <<< "$differences")"
  fi
}

"$here/../site/history_league.sh" "$linux" "$work" > /dev/null 2>&1
# Each build from the league's folder, with the same relative paths, so that what the pages
# say of the files is the same.
site() {  # site QVR FOLDER
  (cd "$work/league" && "$1" site ./RERATES.ROS "../$2" --before ./league.ros --breakthroughs ./bt.txt \
    --title 'Liga <Ü> "Norte" & Co' > /dev/null 2> "$work/$2.err") || echo "$2: $(tail -n 1 "$work/$2.err")"
}
site "$linux" site-linux
site "$other" site-other
check "the site of a league with three seasons kept" "$work/site-linux" "$work/site-other"
# Over the other build's site: nothing to change.
cp -a "$work/site-linux" "$work/over-other"
cp -a "$work/site-other" "$work/over-linux"
site "$other" over-other
site "$linux" over-linux
check "qvr.exe's site over the Linux build's" "$work/site-linux" "$work/over-other"
check "the Linux build's site over qvr.exe's" "$work/site-linux" "$work/over-linux"
# The largest league, with its pool: thousands of pages and the longest lists.
"$linux" sample-league "$work/largest" --teams 255 > /dev/null 2>&1
(cd "$work/largest" && "$linux" ros-to-drs league.ros > /dev/null 2>&1 && mv new.drs league.drs)
for build in linux other; do
  qvr=$linux
  [ $build = other ] && qvr=$other
  (cd "$work/largest" && "$qvr" site ./league.ros "../largest-$build" > /dev/null 2> "$work/largest-$build.err") ||
    echo "largest-$build: $(tail -n 1 "$work/largest-$build.err")"
done
check "the site of the largest league" "$work/largest-linux" "$work/largest-other"
echo "site: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
