#!/usr/bin/env bash
# Builds the libFuzzer harnesses and runs each one briefly from its seed corpus with a fixed
# seed. A longer run by hand: scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for harness in number_fuzz script_fuzz league_fuzz; do
  corpus=fuzz/corpus/${harness%_fuzz}
  mkdir -p "$work/$harness"
  echo "== $harness: ${seconds}s from $corpus"
  # New inputs go to the scratch folder, never into the repository's corpus.
  ASAN_OPTIONS=detect_leaks=1 build-fuzz/bin/$harness -seed=1 -max_total_time="$seconds" -max_len=16384 \
    -print_final_stats=1 "$work/$harness" "$corpus" 2>"$work/$harness.log" || { tail -50 "$work/$harness.log"; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov:' "$work/$harness.log" | tail -3
done
echo "fuzz: 3 passed, 0 failed"
