#!/usr/bin/env bash
# Sets up what is missing, builds, runs every test, then fuzzes the decoders for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
status=0
(cd "${ISO_BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
# FUZZ_SECONDS=0 skips fuzzing (for quick local runs).
if [ "${FUZZ_SECONDS:-20}" != "0" ]; then
  bash scripts/fuzz.sh || status=$?
fi
exit $status
