#!/bin/bash
# The league's site to the Nu HTML checker: every page of a league with three seasons kept, its
# changes after a development and its stylesheet, with no error and no warning. The checker is
# the npm registry's vnu-jar, fetched into TOOL-FOLDER by this test; it runs on Java (Debian's
# default-jre-headless). Where either cannot be had, the test says so and is skipped.
# Usage: vnu_test.sh path/to/qvr TOOL-FOLDER
set -euo pipefail
qvr=$1
tools=$2
here=$(cd "$(dirname "$0")" && pwd)
version=26.10.12
if ! command -v java > /dev/null; then
  echo "SKIPPED: no Java runtime for the Nu HTML checker; install Debian's package default-jre-headless"
  exit 77
fi
jar=$tools/node_modules/vnu-jar/build/dist/vnu.jar
if [ ! -s "$jar" ]; then
  if ! command -v npm > /dev/null; then
    echo "SKIPPED: no npm to fetch the Nu HTML checker (vnu-jar) with; install Debian's package npm"
    exit 77
  fi
  mkdir -p "$tools"
  # The package holds the checker itself; its install script only fetches a Java runtime.
  if ! timeout 300 npm install --ignore-scripts --no-audit --no-fund --prefix "$tools" "vnu-jar@$version" > "$tools/npm.log" 2>&1 ||
    [ ! -s "$jar" ]; then
    echo "SKIPPED: vnu-jar@$version cannot be had from the npm registry here:"
    tail -n 5 "$tools/npm.log"
    exit 77
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/history_league.sh" "$qvr" "$work"
"$qvr" site "$work/league/RERATES.ROS" "$work/site" --before "$work/league/league.ros" \
  --breakthroughs "$work/league/bt.txt" --managers "$work/league/managers.txt" --note "$work/league/note.txt" --title 'Liga <&> "Norte"' > /dev/null
pages=$(find "$work/site" -name '*.html' | wc -l)
echo "Nu HTML checker $(java -jar "$jar" --version) on $pages pages and the stylesheet"
if ! java -jar "$jar" --also-check-css --skip-non-html "$work/site" "$work/site/style.css" > "$work/vnu.log" 2>&1; then
  sed "s|$work/site/||" "$work/vnu.log" | head -n 40
  echo "FAILED: the checker found $(grep -c '' "$work/vnu.log") problems"
  exit 1
fi
if [ -s "$work/vnu.log" ]; then
  head -n 40 "$work/vnu.log"
  echo "FAILED: the checker warned"
  exit 1
fi
echo "Every page is valid."
