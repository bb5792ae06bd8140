#!/usr/bin/env bash
# The soak: bots play every pack over and over through the interface for GAME_SECONDS of game time
# (default: three rounds of every pack, scripts/soak-seconds.sh) on fixed 1/60 s steps, and the
# game writes every frame's CPU time. Then checks:
#   no frame over 16.6 ms outside loading, no frame over 700 ms at all, and resident memory after
#   every later round of packs (and at the end) within 5 % of what it was after the first round.
# The limits are judged on the optimised build ./test.sh makes (build/, or $ISO_BUILD_DIR).
#   scripts/soak.sh [GAME_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-$(bash scripts/soak-seconds.sh)}
build_dir=${ISO_BUILD_DIR:-build}
game="$build_dir/isopaint"
if [ ! -x "$game" ]; then
  echo "soak: $game not found; build first (scripts/build.sh)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times="$build_dir/soak-frame-times.txt"

echo "soak: every pack in a loop for $seconds s of game time ..."
start=$(date +%s)
if ! "$game" --headless --fixed-dt 0.0166666667 --autoplay-pack all --seconds "$seconds" \
    --data-dir "$work/data" --frame-times "$times" >"$work/run.log" 2>&1; then
  tail -20 "$work/run.log"
  echo "soak: the run failed (log above)" >&2
  exit 1
fi
echo "soak: run took $(($(date +%s) - start)) s of wall time; frame times in $times"
bash "$(dirname "$0")/check-frame-times.sh" "$times"
