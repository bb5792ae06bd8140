#!/usr/bin/env bash
# The browser tests of ./test.sh: the page on a phone with a stand-in for the game, then the web
# build itself played by touch (tests/web). Screenshots land in build/web-screens.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/setup-browser.sh
export NODE_PATH=$PWD/build/web-node/node_modules
status=0
node tests/web/page-test.js || status=1
if [ ! -f scripts/web/build.sh ]; then
  echo "web: SKIPPED the game in the browser: the web build (scripts/web/build.sh) does not exist yet"
  exit $status
fi
bash scripts/web/build.sh
bash scripts/web/page.sh build/web
node tests/web/game-test.js || status=1
exit $status
