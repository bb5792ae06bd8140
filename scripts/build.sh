#!/usr/bin/env bash
# Configures and builds into build/ (or $ISO_BUILD_DIR), generated resources included.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ISO_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=${ISO_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -G Ninja -DISO_WERROR=$werror "$@"
cmake --build "$build_dir" -j "$jobs"
