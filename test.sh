#!/usr/bin/env bash
# Sets up what is missing, builds, runs every test, the soak, every test again under the
# sanitizers and the browser tests, then fuzzes the decoders for a bounded time. Ends with how long
# each stage took.
set -euo pipefail
cd "$(dirname "$0")"
# Every stage compiles through ccache with paths taken relative to the checkout, so that a fresh
# clone at any path is served from the cache of earlier runs.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
status=0
timings=()
# stage NAME COMMAND...: runs one stage, keeps its time and a failure for the end.
stage() {
  local name=$1 start=$SECONDS rc=0
  shift
  "$@" || rc=$?
  local verdict=""
  [ $rc -eq 0 ] || { status=$rc; verdict="  FAILED (exit $rc)"; }
  timings+=("$(printf '%-10s %5d s%s' "$name" $((SECONDS - start)) "$verdict")")
}
build_dir=${ISO_BUILD_DIR:-build}
# Marks the start of this run, so that only this run's lists of failed tests are repeated at the end.
run_marker=$(mktemp)
trap 'rm -f "$run_marker"' EXIT
run_tests() { (cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600); }

bash scripts/setup.sh
stage build bash scripts/build.sh
[ $status -eq 0 ] || exit $status
stage tests run_tests
# The soak plays every pack in a loop for SOAK_SECONDS of game time (by default three rounds of
# every pack, about 65 min of game time and a minute and a half of wall time for 100 pictures) and
# checks frame times and memory; SOAK_SECONDS=0 skips it.
if [ "${SOAK_SECONDS:-}" != "0" ]; then
  stage soak bash scripts/soak.sh ${SOAK_SECONDS:+"$SOAK_SECONDS"}
fi
# The whole suite again, built with the address and undefined-behaviour sanitizers in
# build/sanitize; SANITIZE=0 skips it.
if [ "${SANITIZE:-1}" != "0" ]; then
  stage sanitize bash scripts/sanitize.sh
fi
# The game in a phone-shaped headless Chromium, played by touch; WEB_TESTS=0 skips it.
if [ "${WEB_TESTS:-1}" != "0" ]; then
  stage web bash scripts/web/browser-test.sh
fi
# FUZZ_SECONDS=0 skips fuzzing (for quick local runs).
if [ "${FUZZ_SECONDS:-20}" != "0" ]; then
  stage fuzz bash scripts/fuzz.sh
fi
printf 'test.sh: %s\n' "${timings[@]}"
# The failed tests again where the last lines of a long log show them.
for list in "$build_dir/Testing/Temporary/LastTestsFailed.log" \
  build/sanitize/Testing/Temporary/LastTestsFailed.log; do
  if [ -f "$list" ] && [ "$list" -nt "$run_marker" ]; then
    echo "test.sh: failed in ${list%%/Testing/*}:"
    sed 's/^/  /' "$list"
  fi
done
exit $status
