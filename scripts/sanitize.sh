#!/usr/bin/env bash
# Builds the tests, and the game and tools they run, with the address (leaks included) and
# undefined-behaviour sanitizers in build/sanitize (ISO_SANITIZE, clang, no benchmarks), then
# runs the whole ctest suite there. Any sanitizer report fails its test. The screens test plays a
# sample of its shapes and languages here (ISO_SCREENS_SAMPLE): the normal build judges the layouts.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/sanitize
jobs=${ISO_JOBS:-$(nproc)}

start=$(date +%s)
# clang at -O1 with line tables only compiles this build about three times faster than g++ at -O2
# with full debug information (the stage must fit CI's two cores), and its reports still name
# every file and line. It runs the same checks: g++'s UBSan has no function check either.
# Warnings are the normal build's business (g++, errors in CI), so clang's own do not stop this one.
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DISO_SANITIZE=ON -DISO_BUILD_BENCH=OFF \
  -DISO_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
cmake --build "$build_dir" -j "$jobs"
built=$(date +%s)

# A report ends the process with an error, so ctest sees the failure; leaks are checked at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export ISO_SCREENS_SAMPLE=1
status=0
(cd "$build_dir" && ctest --output-on-failure -j "$jobs" --timeout 900) || status=$?
echo "sanitize: built in $((built - start)) s, tests ran in $(($(date +%s) - built)) s"
exit $status
