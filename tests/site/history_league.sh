#!/bin/bash
# Makes the sample league in DIR/league with three seasons kept as a commissioner keeps them:
# each season's end kept with archive, then the development checked and taken and the players
# aged and their contracts lowered. A player of the fourth team has a name with markup, and the
# development after the last season is left in RERATES.ROS and bt.txt, not taken.
# Usage: history_league.sh path/to/qvr DIR
set -euo pipefail
qvr=$1
league=$2/league
"$qvr" sample-league "$league" > /dev/null
cd "$league"
# The name of slot 5 of the fourth team: 22 bytes, as the roster stores names.
printf '%s' "<b>O'Neil & \"Sons\"</b>" | dd of=league.ros bs=1 seek=$((86 * 154)) conv=notrunc status=none
for season in 2024 2025 2026; do
  if [ "$season" != 2024 ]; then
    "$qvr" develop league.ros --age no --contract no > /dev/null
    cp RERATES.ROS league.ros
    "$qvr" contract-age league.ros --age up --contract down > /dev/null
  fi
  # A season of its own in figures: the hits of the first differ from the others'.
  [ "$season" = 2025 ] && "$qvr" zero-hits league.ros > /dev/null
  "$qvr" archive league.ros --season "$season" > /dev/null
done
"$qvr" develop league.ros --age no --contract no > /dev/null
