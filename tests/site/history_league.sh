#!/bin/bash
# Makes the sample league in DIR/league with three seasons kept as a commissioner keeps them:
# each season's end kept with archive, then the development checked and taken and the players
# aged and their contracts lowered. A player of the fourth team has a name with markup, two of
# the first team names of Windows' code page; before the last season one is let go into the
# database and the oldest leave; after it a player moves between teams and one is signed, and
# the winners of 2025, the managers and a note are written. The development after the last
# season is left in RERATES.ROS and bt.txt, not taken.
# Usage: history_league.sh path/to/qvr DIR
set -euo pipefail
qvr=$1
league=$2/league
"$qvr" sample-league "$league" > /dev/null
cd "$league"
# The name of slot 5 of the fourth team: 22 bytes, as the roster stores names.
printf '%s' "<b>O'Neil & \"Sons\"</b>" | dd of=league.ros bs=1 seek=$((86 * 154)) conv=notrunc status=none
# Two of the first team with letters of Windows' code page: an S and a Z with carons, u umlauts.
name() { printf "%-22s" "$(printf "$2")" | dd of=league.ros bs=1 seek=$((86 * $1)) conv=notrunc status=none; }
name 0 '\x8aimon \x8e\xe1k'
name 3 'J\xfcrgen M\xfcller'
for season in 2024 2025 2026; do
  if [ "$season" = 2026 ]; then
    # Before the last season: the tenth player of the first team is let go into the database, a
    # record of 2 bytes (unused) and his 86, and the oldest go.
    { printf '\0\0'; dd if=league.ros bs=86 skip=9 count=1 status=none; } >> league.drs
    printf '\0' | dd of=league.ros bs=1 seek=$((86 * 9)) conv=notrunc status=none
    "$qvr" dump-overage league.ros --cutoff 36 > /dev/null
  fi
  if [ "$season" != 2024 ]; then
    "$qvr" develop league.ros --age no --contract no > /dev/null
    cp RERATES.ROS league.ros
    "$qvr" contract-age league.ros --age up --contract down > /dev/null
  fi
  # A season of its own in figures: the hits of the first differ from the others'.
  [ "$season" = 2025 ] && "$qvr" zero-hits league.ros > /dev/null
  "$qvr" archive league.ros --season "$season" > /dev/null
done
# After the last season: the first player of the second team moves to the first team, which
# signs the database's first player too; the league enters its vote for 2025 (the winners file
# is UTF-8, as typed), and its general managers and the commissioner's note wait beside it.
dd if=league.ros of=league.ros bs=86 skip=51 seek=2 count=1 conv=notrunc status=none
printf '\0' | dd of=league.ros bs=1 seek=$((86 * 51)) conv=notrunc status=none
dd if=league.drs bs=1 skip=2 count=86 status=none | dd of=league.ros bs=1 seek=$((86 * 5)) conv=notrunc status=none
# Signed as the pool holds a player once its old season is cleared: no figures (bytes 52 to 66,
# and the hits at 84).
printf '\0%.0s' {1..15} | dd of=league.ros bs=1 seek=$((86 * 5 + 52)) conv=notrunc status=none
printf '\0\0' | dd of=league.ros bs=1 seek=$((86 * 5 + 84)) conv=notrunc status=none
printf 'Kelm Trophy: J\xc3\xbcrgen M\xc3\xbcller\nMost Loyal: <b>Jo & "Ray"</b>\n' > winners.txt
"$qvr" archive league.ros --season 2025 --winners winners.txt > /dev/null
printf 'Caribou: Ann <Lee> & "Co"\nMustangs: Bo Berg\n' > managers.txt
printf 'Welcome back, <everyone> & all.\nThe draft is on Monday.\n\nGood luck to the Caribou.\n' > note.txt
"$qvr" develop league.ros --age no --contract no > /dev/null
