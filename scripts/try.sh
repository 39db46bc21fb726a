#!/usr/bin/env bash
# Builds everything, writes the bundled sample league into ./sample and opens the window on
# it; where there is no display, runs qvr on it instead, showing what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
qvr=build/bin/qvr

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  $qvr sample-league sample >/dev/null
  echo "Opening the window; its file dialog starts in the sample league, $PWD/sample"
  build/bin/qvrstuff "$PWD/sample" && exit 0
  echo "The window could not open on this display: showing the command line instead."
else
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): showing the command line instead of the window."
fi

# Name, age, contract and hits of the first players of the roster.
show() {
  local ros=$1
  printf '  %-22s %4s %9s %5s\n' Name Age Contract Hits
  for slot in 0 1 2 3 4 5; do
    local at=$((slot * 86))
    local name; name=$(dd if="$ros" bs=1 skip="$at" count=22 status=none | tr -d '\000')
    [ -z "$name" ] && continue
    local age contract hits
    age=$(od -A n -t u1 -j $((at + 29)) -N 1 "$ros" | tr -d ' ')
    contract=$(od -A n -t u1 -j $((at + 50)) -N 1 "$ros" | tr -d ' ')
    hits=$(od -A n -t d2 -j $((at + 84)) -N 2 "$ros" | tr -d ' ')
    printf '  %-22s %4s %9s %5s\n' "$name" "$age" "$contract" "$hits"
  done
}

echo; echo "== qvr sample-league sample"
$qvr sample-league sample
ls -l sample
echo; echo "== The first team's first players"
show sample/league.ros
echo; echo "== qvr zero-hits sample/league.ros"
$qvr zero-hits sample/league.ros
echo "== qvr contract-age sample/league.ros --age up --contract down"
$qvr contract-age sample/league.ros --age up --contract down
show sample/league.ros
echo; echo "== A season-end script run in one process: qvr run sample/season.qvr"
cat > sample/season.qvr <<'SCRIPT'
# Undo the ageing above and give every contract its season back.
contract-age sample/league.ros --age down --contract up
SCRIPT
cat sample/season.qvr
$qvr run sample/season.qvr
show sample/league.ros
echo; echo "Try more: $qvr --help"
