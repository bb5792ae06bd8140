#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
cd "${ISO_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600
