#!/usr/bin/env bash
# Finds the faults the tests miss: applies each one-line fault of scripts/mutate-faults.txt (or
# the file given) to a scratch copy of the committed tree, one at a time, builds, runs the tests
# the fault names and says whether they caught it. Not part of ./test.sh: each fault rebuilds what
# depends on its file.
#   bash scripts/mutate.sh [FAULTS_FILE]
# The scratch copy lives in build/mutate/tree (or $ISO_MUTATE_DIR/tree) with its build in its own
# build/, laid out as a checkout so that ccache serves the unchanged files. Exits 1 when a fault
# survived, does not build or no longer applies, 2 when the unchanged tree fails its own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
faults=$(realpath "${1:-scripts/mutate-faults.txt}")
work=$(realpath -m "${ISO_MUTATE_DIR:-build/mutate}")
tree=$work/tree
jobs=${ISO_JOBS:-$(nproc)}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# Fresh sources over the kept build; -m stamps them now, so the build never takes a changed file
# for an old one.
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
git archive HEAD | tar -x -m -C "$tree"

build() {
  ISO_BUILD_DIR=build bash "$tree/scripts/build.sh" >"$work/build.log" 2>&1
}

run_tests() {
  ctest --test-dir "$tree/build" -j "$jobs" --timeout 600 -R "$1" >"$work/test.log" 2>&1
}

# Replaces FROM by TO in FILE when FROM stands on exactly one line; false otherwise.
apply_fault() {
  local file=$1 from=$2 to=$3
  [ "$(grep -cF -- "$from" "$file")" = 1 ] || return 1
  FROM=$from TO=$to awk '{ i = index($0, ENVIRON["FROM"]);
    if (i) $0 = substr($0, 1, i - 1) ENVIRON["TO"] substr($0, i + length(ENVIRON["FROM"])); print }' \
    "$file" >"$file.mutated" && mv "$file.mutated" "$file"
}

# The faults as one line each: file, tests, from, to, apart by a unit separator.
read_faults() {
  awk -v US=$'\x1f' '
    /^#/ { next }
    /^file: / { file = substr($0, 7) }
    /^tests: / { tests = substr($0, 8) }
    /^from: / { from = substr($0, 7) }
    /^to: / { print file US tests US from US substr($0, 5); file = tests = from = "" }
  ' "$faults"
}

echo "mutate: building the unchanged tree in $work"
build || { echo "mutate: the unchanged tree does not build, see $work/build.log"; exit 2; }
all_tests=$(read_faults | cut -d $'\x1f' -f 2 | paste -sd '|')
run_tests "$all_tests" || { echo "mutate: the unchanged tree fails its tests, see $work/test.log"; exit 2; }

status=0
while IFS=$'\x1f' read -r file tests from to; do
  target=$tree/$file
  cp "$target" "$work/original"
  if ! apply_fault "$target" "$from" "$to"; then
    echo "STALE     $file: '$from' is not on exactly one line"
    status=1
    continue
  fi
  if ! build; then
    verdict="NO BUILD "
    status=1
  elif run_tests "$tests"; then
    verdict="SURVIVED "
    status=1
  else
    verdict="caught   "
  fi
  echo "$verdict $file: '$from' -> '$to' (tests: $tests)"
  cp "$work/original" "$target"
done < <(read_faults)
build || true
exit $status
