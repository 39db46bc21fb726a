#!/usr/bin/env bash
# The first five minutes: builds the two programs (not the tests: scripts/test.sh builds those),
# writes a sample league into ./sample and opens the window on it; where there is no display,
# shows instead what qvr does to that league, step by step.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { printf '\n>> %s\n' "$*"; }

say "Checking the Debian packages the build needs; on a fresh machine this installs a compiler, Qt 6 and CLI11 (a few minutes, once)."
bash scripts/install-deps.sh programs
say "Configuring the build in build/ (a few seconds)."
cmake --preset default >/dev/null
say "Building qvr and qvrstuff, the two programs (about 3 minutes on two cores the first time, seconds after)."
cmake --build --preset default --target qvr qvrstuff
qvr=build/bin/qvr

# The sample league is made once: a league that an earlier run (or you) developed is kept as
# it is, and said so, with how to start afresh.
sample_made=
sample_league() {
  [ -n "$sample_made" ] && return
  if [ -e sample/league.ros ]; then
    say "The sample league of an earlier run is in $PWD/sample, kept as it is (it may have been changed since)." \
      "To start afresh with a new one: rm -r sample, then run this again."
    sample_made=kept
    return
  fi
  "$PWD/build/bin/qvr" sample-league sample >/dev/null
  sample_made=yes
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  sample_league
  say "Opening the window; its open-file dialog starts in the sample league, $PWD/sample"
  # Qt wants a private folder for its run-time files and warns when the session has none.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  fi
  # What the window says on standard error is shown as it comes, and kept to tell a display it
  # cannot open on from a window that was closed or ended otherwise.
  window_errors=$(mktemp)
  set +e
  { build/bin/qvrstuff "$PWD/sample" 2>&1 1>&3 3>&- | tee "$window_errors" >&2; } 3>&1
  window_status=${PIPESTATUS[0]}
  set -e
  no_display=$(grep -c 'there is no display' "$window_errors" || true)
  rm -f "$window_errors"
  if [ "$window_status" -eq 0 ]; then
    exit 0
  elif [ "$no_display" -eq 0 ]; then
    if [ "$window_status" -gt 128 ]; then
      echo "The window was ended by signal $(kill -l "$((window_status - 128))" 2>/dev/null || echo "$((window_status - 128))")."
    else
      echo "The window ended with status $window_status."
    fi
    exit "$window_status"
  fi
  echo "The window could not open on this display: showing the command line instead."
else
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): showing the command line instead of the window."
fi

# Runs a command as it is shown, with at most $1 lines of what it prints: standard output and
# standard error together, in the order it writes them (what a command changed comes after the
# messages of its work, a script's lines after the commands they belong to).
step() {
  local lines=$1
  shift
  printf '\n$ %s\n' "$*"
  local out
  out=$("$@" 2>&1) || { echo "(status $?)"; }
  head -n "$lines" <<<"$out"
  local total
  total=$(wc -l <<<"$out")
  [ "$total" -gt "$lines" ] && echo "  ... ($((total - lines)) more lines)"
  return 0
}
qvr() { "$PWD/build/bin/qvr" "$@"; }
# A preview's first lines, then what it would make and its closing line.
preview() {
  printf '\n$ qvr preview %s\n' "$*"
  local out
  out=$(qvr preview "$@") || echo "(status $?)"
  head -n 8 <<<"$out"
  echo "  ..."
  grep -A 2 '^== Would' <<<"$out" | grep -v '^--$' || true
  tail -n 1 <<<"$out"
}

say "A sample league: a roster, its team file and a player database."
if [ -n "$sample_made" ] || [ -e sample/league.ros ]; then
  sample_league
else
  step 5 qvr sample-league sample --teams 4
  sample_made=yes
fi
say "What the roster holds: the first players of team 1."
step 8 qvr show sample/league.ros --team 1
say "What developing the league would change, run on copies: nothing is written."
preview develop sample/league.ros --age yes --contract yes
cp sample/league.ros sample/before.ros
say "Now for real: the developed roster goes to RERATES.ROS, and the league's players age a year."
step 6 qvr develop sample/league.ros --age yes --contract yes
say "What changed, against the copy taken before."
step 10 qvr diff sample/before.ros sample/league.ros
say "A season-end script, every line checked before the first runs, --echo naming each as it goes."
cat >sample/season.qvr <<'SCRIPT'
# The season's reports for the league's site, then who may retire.
awards sample/league.ros
stats-csv sample/league.ros --year 2026
retire sample/league.ros --games 82
SCRIPT
cat sample/season.qvr
step 12 qvr run --echo sample/season.qvr
say "The sample league now holds:"
ls sample
say "Try more: $qvr --help, $qvr COMMAND --help, and the README. The window needs a display: build/bin/qvrstuff"
