#!/bin/bash
# How fast the largest lists of the site open and filter in headless Chromium on a phone's
# screen (390 x 844): the site of the largest sample league (255 teams) with three seasons kept
# and a database of every rostered player, its players', all-time players' and free agents'
# pages each opened RUNS times. Figures: the time from the start of the page's load until the
# page has been parsed, its scripts run and its first screen laid out (the median and the
# slowest), and the time of each keystroke of "mu" typed into its filter box until the page is
# laid out again ("m" leaves most rows, "mu" few), and the same in the search box of the header
# (the front page too).
# Run by hand, not by CI: bench/site_browser.sh path/to/qvr [runs] [baseline qvr]
# With a baseline, its site is measured in the same turns, page for page, so that the two rows
# compare on a machine busy with other work.
set -euo pipefail
qvr=$(realpath "$1")
runs=${2:-5}
baseline=${3:+$(realpath "$3")}
browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "no chromium to measure in"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
league=$work/league
"$qvr" sample-league "$league" --teams 255 > /dev/null 2>&1
(
  cd "$league"
  for season in 2024 2025 2026; do
    "$qvr" archive league.ros --season "$season" > /dev/null 2>&1
    "$qvr" develop league.ros --age yes --contract yes > /dev/null 2>&1
  done
  "$qvr" ros-to-drs league.ros > /dev/null 2>&1
)

# The page's own scripts run first (they are deferred, in the order of the page); the probe
# comes after them, lays the page out and reads the clock, then types one letter into the
# filter box and lays the page out again.
cat > "$work/probe.js" << 'EOF'
(function () {
  "use strict";
  document.body.offsetHeight;
  var loaded = performance.now();
  // As one starts to type a name: "m", then "mu".
  function typed(input) {
    var keys = [];
    ["m", "mu"].forEach(function (text) {
      if (!input) return;
      var before = performance.now();
      input.value = text;
      input.dispatchEvent(new Event("input"));
      document.body.offsetHeight;
      keys.push((performance.now() - before).toFixed(0));
    });
    return keys.join("/") || "-/-";
  }
  var filter = typed(document.querySelector("input[data-filter]"));
  var search = typed(document.getElementById("site-search"));
  document.body.setAttribute("data-probe", loaded.toFixed(0) + "|" + filter + "|" + search);
})();
EOF

sites=(new)
"$qvr" site "$league/league.ros" "$work/site-new" --database "$league/new.drs" > /dev/null
if [ -n "$baseline" ]; then
  sites=(old new)
  "$baseline" site "$league/league.ros" "$work/site-old" --database "$league/new.drs" > /dev/null
fi
for site in "${sites[@]}"; do cp "$work/probe.js" "$work/site-$site/probe.js"; done

pages=(players.html free-agents.html all-players.html index.html)
declare -A loads keys searches
for ((run = 1; run <= runs; ++run)); do
  for page in "${pages[@]}"; do
    for site in "${sites[@]}"; do
      probed=$work/site-$site/probed-${page}
      sed 's|</head>|<script src="probe.js" defer></script>\n</head>|' "$work/site-$site/$page" > "$probed"
      rm -rf "$work/profile"
      dom=$("$browser" --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
        --disable-sync --no-first-run --disable-extensions --hide-scrollbars --window-size=390,844 \
        --user-data-dir="$work/profile" --dump-dom "file://$probed" 2> /dev/null)
      figures=$(grep -o 'data-probe="[^"]*"' <<< "$dom" | sed 's/^data-probe="//; s/"$//' || true)
      IFS='|' read -r load key search <<< "$figures"
      loads[$site,$page]+="${load:-nan} "
      keys[$site,$page]+="${key:-nan} "
      searches[$site,$page]+="${search:-nan} "
    done
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }'; }
# The keystrokes' median of each, "m/mu".
keystrokes() {
  local field
  for field in 1 2; do
    tr ' ' '\n' <<< "$1" | grep -v '^$' | cut -d/ -f$field | median
  done | paste -sd/
}
slowest() { tr ' ' '\n' | grep -v '^$' | sort -n | tail -n 1; }
printf '%-18s %-4s %8s %8s %14s %14s %8s\n' page site "load ms" slowest "filter m/mu" "search m/mu" "size KB"
for page in "${pages[@]}"; do
  for site in "${sites[@]}"; do
    size=$(( $(stat -c %s "$work/site-$site/$page") / 1024 ))
    printf '%-18s %-4s %8s %8s %14s %14s %8s\n' "$page" "$site" "$(median <<< "${loads[$site,$page]}")" \
      "$(slowest <<< "${loads[$site,$page]}")" "$(keystrokes "${keys[$site,$page]}")" \
      "$(keystrokes "${searches[$site,$page]}")" "$size"
  done
done
echo "(median of $runs runs each, in ms; the load until parsed, scripted and laid out, in headless Chromium at 390 x 844;"
echo " each keystroke until laid out again, in the page's filter box and in the header's search box; - for none)"
