#!/usr/bin/env bash
# Times qvrstuff from the moment it is started to the first paint of its main window, on an
# X server (a virtual one when there is no display) and on the offscreen platform.
# Usage: time_first_paint.sh [PROGRAM] [RUNS]   (default build/bin/qvrstuff, 10 runs)
set -euo pipefail
program=$(realpath "${1:-build/bin/qvrstuff}")
runs=${2:-10}

if [ -z "${DISPLAY:-}" ] && [ -z "${QVR_INSIDE_XVFB:-}" ]; then
  exec env QVR_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program" "$runs"
fi

# Milliseconds from starting the program to its first paint, one run.
one_run() {
  local start painted
  start=$(date +%s%6N)
  painted=$(QVRSTUFF_FIRST_PAINT=1 "$program" 2>/dev/null | sed -n 's/.*wall clock \([0-9]*\) us.*/\1/p')
  awk -v a="$start" -v b="$painted" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

measure() {
  local label=$1 times=()
  "$program" --version >/dev/null 2>&1  # the first start also loads the libraries from disk
  for _ in $(seq "$runs"); do times+=("$(one_run)"); done
  local sorted
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  printf '%-22s runs %s   min %s ms   median %s ms   max %s ms\n' "$label" "$runs" \
    "$(head -1 <<<"$sorted")" "$(sed -n "$(( (runs + 1) / 2 ))p" <<<"$sorted")" "$(tail -1 <<<"$sorted")"
}

measure "X server ($DISPLAY)"
QT_QPA_PLATFORM=offscreen measure "offscreen platform"
