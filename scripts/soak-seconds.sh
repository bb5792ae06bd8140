#!/usr/bin/env bash
# Prints the game seconds the soak needs for ROUNDS rounds (default 3) of every shipped picture,
# so that it compares later rounds with the first however many pictures ship: the pack bot takes
# about 12.3 s of game time a picture (99 pictures, 1212 s a round), 13 s leaves a margin.
#   scripts/soak-seconds.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
pictures=$(find content/levels -name '*.lvl' | wc -l)
echo $((rounds * pictures * 13))
