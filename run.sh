#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. Flags go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
has_display=0
[ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && has_display=1
for a in "$@"; do [ "$a" = "--headless" ] && has_display=1; done
if [ "$has_display" -eq 0 ]; then
  echo "No display found: run headless instead with ./run.sh --headless --seconds 10 (see README)."
  exit 0
fi
exec build/isopaint "$@"
