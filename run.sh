#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. Flags go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
# ./run.sh --web [FLAGS]: the web build served on 127.0.0.1 (port ISO_WEB_PORT, 8080 by default),
# the flags put in the address after '#'.
if [ "${1:-}" = "--web" ]; then
  shift
  if [ ! -f scripts/web/build.sh ]; then
    echo "run: the web build (scripts/web/build.sh) is not in this tree yet" >&2
    exit 1
  fi
  bash scripts/web/setup-browser.sh
  bash scripts/web/build.sh
  bash scripts/web/page.sh build/web
  exec /usr/bin/python3 scripts/web/serve.py build/web --port "${ISO_WEB_PORT:-8080}" --flags "$*"
fi
has_display=0
[ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && has_display=1
for a in "$@"; do [ "$a" = "--headless" ] && has_display=1; done
if [ "$has_display" -eq 0 ]; then
  echo "No display found: run headless instead with ./run.sh --headless --seconds 10 (see README)."
  exit 0
fi
exec build/isopaint "$@"
