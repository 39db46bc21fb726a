#!/bin/bash
# The league's site in a real browser: headless Chromium shows the front page, a player's page,
# the history, the almanac, a team page with its moves and its development, the all-time players and the free
# agents (each on a desktop screen and on a phone's) and the changes page of the sample league
# with three seasons kept, and the screenshots are kept in the given folder and checked for
# size; then a click on a table's header must sort the table and a second click reverse it,
# and words typed into a filter box must leave only the rows that hold them, whatever their
# accents and case, in the long lists too, which the script draws a few screens at a time; the
# search box of the header must suggest the players and teams of the words typed, accents and
# case aside, and go to the one chosen with the arrows and Enter; without the script its words
# go to the all-time players' filter. The search box's suggestions are shot open too. Nothing
# is fetched from anywhere.
# Usage: browser_test.sh path/to/qvr SCREENSHOT-FOLDER
set -euo pipefail

qvr=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: no browser to test the site in; install Debian's package chromium"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots"
rm -f "$shots"/*.png

# The commissioner's road: three seasons kept, then the site of the development that follows,
# before it is taken, as the README's recipe makes it.
"$here/history_league.sh" "$qvr" "$work"
"$qvr" site "$work/league/RERATES.ROS" "$work/site" --title "Sample League" --before "$work/league/league.ros" \
  --breakthroughs "$work/league/bt.txt" --managers "$work/league/managers.txt" --note "$work/league/note.txt" > /dev/null

run_browser() {
  local profile=$1
  shift
  "$browser" --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --disable-quic --disable-extensions --hide-scrollbars \
    --user-data-dir="$work/profile-$profile" "$@" 2> "$work/browser-$profile.log"
}

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A screenshot of `page` at `width` x `height`; a blank or broken page would be a few KB.
shoot() {
  local name=$1 page=$2 width=$3 height=$4 minimum=$5
  run_browser "$name" --window-size="$width,$height" --screenshot="$shots/$name.png" "file://$work/site/$page" > /dev/null
  if [ ! -s "$shots/$name.png" ]; then
    fail "no screenshot of $page"
    return
  fi
  local size dims
  size=$(stat -c %s "$shots/$name.png")
  # The width and height of a PNG are the two big-endian words at bytes 16 to 23.
  dims=$(od -An -tu1 -j16 -N8 "$shots/$name.png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  echo "$name.png: $dims, $size bytes"
  [ "$dims" = "${width}x$height" ] || fail "$name.png is $dims, not ${width}x$height"
  [ "$size" -ge "$minimum" ] || fail "$name.png has only $size bytes: is the page drawn?"
}

shoot index index.html 1280 2600 100000
shoot index-phone index.html 390 2400 40000
shoot player players/1.html 1280 1400 40000
shoot player-phone players/1.html 390 1800 30000
shoot history history.html 1280 1000 30000
shoot history-phone history.html 390 1400 20000
shoot almanac almanac.html 1280 2400 60000
shoot almanac-phone almanac.html 390 2400 30000
shoot team team-1.html 1280 2000 100000
shoot team-phone team-1.html 390 1600 40000
shoot changes changes.html 1280 2000 60000
shoot all-players all-players.html 1280 1400 60000
shoot all-players-phone all-players.html 390 1600 30000
shoot free-agents free-agents.html 1366 1100 60000
shoot free-agents-phone free-agents.html 390 1600 30000
shoot players-phone players.html 390 844 30000
# The search box with its suggestions open, the second chosen with the down arrow.
cp "$here/search_check.js" "$work/site/search_check.js"
sed 's|</head>|<script src="search_check.js" defer></script>\n</head>|' "$work/site/index.html" > "$work/site/search.html"
shoot search "search.html#an=second" 1280 700 40000
shoot search-phone "search.html#an=second" 390 844 30000

# The click: a page with the test's script after the site's own, opened in the browser, and
# the page as the browser holds it afterwards: the team page, and the all-time players, a long
# list, in a window tall enough for all of its rows to be drawn.
cp "$here/click_check.js" "$work/site/click_check.js"
click() {
  local page=$1
  shift
  sed 's|</head>|<script src="click_check.js" defer></script>\n</head>|' "$work/site/$page" > "$work/site/click.html"
  run_browser click "$@" --dump-dom "file://$work/site/click.html" > "$work/dom.html"
  check=$(grep -o 'data-check="[^"]*"' "$work/dom.html" | sed 's/^data-check="//; s/"$//' || true)
  IFS='|' read -r before first second <<< "$check"
  IFS=';' read -r descending firstSort <<< "$first"
  IFS=';' read -r ascending secondSort <<< "$second"
  echo "$page, goals as listed: $before"
  echo "after one click: $descending ($firstSort)"
  echo "after two:       $ascending ($secondSort)"
  if [ -z "$before" ] || [ -z "$descending" ]; then
    fail "the click check gave nothing: ${check:-no result in the page}"
  else
    [ "$firstSort" = "descending" ] || fail "the first click sorted $firstSort"
    [ "$secondSort" = "ascending" ] || fail "the second click sorted $secondSort"
    lines "$descending" | sort -c -n -r || fail "one click did not sort the goals, most first"
    lines "$ascending" | sort -c -n || fail "two clicks did not sort the goals, fewest first"
    [ "$(lines "$before" | sort -n)" = "$(lines "$ascending")" ] || fail "sorting lost or changed rows"
    [ "$before" != "$descending" ] || fail "the roster was already in order: the click proved nothing"
  fi
}
lines() { tr ',' '\n' <<< "$1"; }
click team-1.html
click all-players.html --window-size=1280,20000
[ "$(lines "$before" | wc -l)" -gt 300 ] || fail "the long list drew only $(lines "$before" | wc -l) rows"

# The filter: a list of players with the test's script, words typed into its box, and what was
# left of it; accents and case make no difference.
cp "$here/filter_check.js" "$work/site/filter_check.js"
filter() {
  local page=$1 words=$2 wanted=$3
  sed 's|</head>|<script src="filter_check.js" defer></script>\n</head>|' "$work/site/$page" > "$work/site/filter.html"
  run_browser filter --dump-dom "file://$work/site/filter.html#$words" > "$work/filter-dom.html"
  filtered=$(grep -o 'data-filtered="[^"]*"' "$work/filter-dom.html" | sed 's/^data-filtered="//; s/"$//' || true)
  IFS='|' read -r shown total names <<< "$filtered"
  echo "$page filtered by \"$words\": $shown of $total ($names)"
  if [ -z "$total" ]; then
    fail "the filter check gave nothing: ${filtered:-no result in the page}"
  else
    [ "$shown" = 1 ] || fail "the filter left $shown rows, not the one player"
    [ "$total" -gt 100 ] || fail "the list holds only $total players"
    [[ "$names" == *"$wanted"* ]] || fail "the filter left $names"
  fi
}
filter players.html "o'neil%20SONS" "O'Neil"
filter players.html "muller" $'J\xc3\xbcrgen M\xc3\xbcller'
filter all-players.html "SIMON%20zak" $'\xc5\xa0imon \xc5\xbd\xc3\xa1k'

# The words of a search box without the script go to the all-time players, whose filter takes
# them: the page as opened with them, the filter left alone.
sed 's|</head>|<script src="filter_check.js" defer></script>\n</head>|' "$work/site/all-players.html" > "$work/site/asked.html"
run_browser filter --dump-dom "file://$work/site/asked.html?q=m%C3%BCller+J%C3%9CRGEN#asked" > "$work/filter-dom.html"
filtered=$(grep -o 'data-filtered="[^"]*"' "$work/filter-dom.html" | sed 's/^data-filtered="//; s/"$//' || true)
echo "all-players.html?q=m%C3%BCller+J%C3%9CRGEN: $filtered"
[[ "$filtered" == 1\|*\|$'J\xc3\xbcrgen M\xc3\xbcller' ]] || fail "the words of the address did not filter the all-time players"

# The search box of every page: typed words suggest the players and teams that hold them,
# whatever their accents and case; the down arrow chooses one and Enter goes to its page, from
# a page of the players' folder too.
search() {
  local page=$1 words=$2 wanted=$3 heading=$4
  sed 's|</head>|<script src="search_check.js" defer></script>\n</head>|' "$work/site/$page" > "$work/site/${page%.html}-search.html"
  run_browser search --dump-dom "file://$work/site/${page%.html}-search.html#$words=$wanted" > "$work/search-dom.html"
  said=$(grep -o 'data-search="[^"]*"' "$work/search-dom.html" | sed 's/^data-search="//; s/"$//' || true)
  IFS='|' read -r count names chosen expanded <<< "$said"
  echo "$page, search \"$words\": $count suggested ($names); chosen: $chosen; open: $expanded"
  [ "${count:-0}" -ge 1 ] && [ "${count:-0}" -le 8 ] || fail "$count suggestions for \"$words\""
  [ "$chosen" = "$wanted" ] || fail "the down arrow did not choose $wanted"
  [ "$expanded" = true ] || fail "the box does not say its suggestions are open"
  run_browser search --dump-dom "file://$work/site/${page%.html}-search.html#$words=$wanted=go" > "$work/search-dom.html"
  went=$(grep -o '<h1>[^<]*</h1>' "$work/search-dom.html" | head -n 1 || true)
  echo "  Enter went to the page of: $went"
  [ "$went" = "<h1>$heading</h1>" ] || fail "Enter on $wanted went to $went"
}
search index.html "muller" $'J\xc3\xbcrgen M\xc3\xbcller' $'J\xc3\xbcrgen M\xc3\xbcller'
search players/2.html "SIMON%20%C5%BEak" $'\xc5\xa0imon \xc5\xbd\xc3\xa1k' $'\xc5\xa0imon \xc5\xbd\xc3\xa1k'
team=$(grep -o '<h1>[^<]*</h1>' "$work/site/team-3.html" | head -n 1 | sed 's/<[^>]*>//g')
search history.html "$(tr 'A-Z' 'a-z' <<< "$team")" "$team" "$team"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed; screenshots in $shots"
  exit 1
fi
echo "Screenshots in $shots"
