#!/usr/bin/env bash
# Configures and builds into build/ (or $ISO_BUILD_DIR), generated resources included.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ISO_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=${ISO_JOBS:-$(nproc)}
# ccache serves a fresh clone at another path too: paths under the checkout are hashed relative
# to it, and the working directory that full debug information would record is not hashed.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Line tables and function names only: backtraces and sanitizer reports keep file and line, and
# g++ compiles about a third faster than with full debug information (configure with
# -DCMAKE_BUILD_TYPE=Debug for a debugger's view of every variable).
cmake -S . -B "$build_dir" -G Ninja -DISO_WERROR=$werror \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "$@"
cmake --build "$build_dir" -j "$jobs"
