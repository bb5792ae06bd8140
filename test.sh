#!/usr/bin/env bash
# Sets up what is missing, builds, runs every test, the soak, every test again under the
# sanitizers and the browser tests, then fuzzes the decoders for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
status=0
(cd "${ISO_BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
# The soak plays every pack in a loop for SOAK_SECONDS of game time (an hour by default, about half
# a minute of wall time) and checks frame times and memory; SOAK_SECONDS=0 skips it.
if [ "${SOAK_SECONDS:-3600}" != "0" ]; then
  bash scripts/soak.sh "${SOAK_SECONDS:-3600}" || status=$?
fi
# The whole suite again, built with the address and undefined-behaviour sanitizers in
# build/sanitize; SANITIZE=0 skips it.
if [ "${SANITIZE:-1}" != "0" ]; then
  bash scripts/sanitize.sh || status=$?
fi
# The game in a phone-shaped headless Chromium, played by touch; WEB_TESTS=0 skips it.
if [ "${WEB_TESTS:-1}" != "0" ]; then
  bash scripts/web/browser-test.sh || status=$?
fi
# FUZZ_SECONDS=0 skips fuzzing (for quick local runs).
if [ "${FUZZ_SECONDS:-20}" != "0" ]; then
  bash scripts/fuzz.sh || status=$?
fi
exit $status
