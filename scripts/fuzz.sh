#!/usr/bin/env bash
# Builds every fuzz target under fuzz/ with clang and the sanitizers, in build/fuzz, and runs
# each for FUZZ_SECONDS (default 20). Fails on any crash, hang or sanitizer report.
# Seeds, when present, come from fuzz/<area>/corpus/<target>/, a dictionary from
# fuzz/<area>/<target>.dict. Cases found once are kept as seeds, so every run tries them again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
build_dir=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DISO_BUILD_FUZZ=ON -DISO_BUILD_TESTS=OFF -DISO_BUILD_BENCH=OFF >/dev/null

# Fuzz executables are linked into the build's fuzz/ folder; ask the build which ones it has.
mapfile -t targets < <(ninja -C "$build_dir" -t targets all |
  sed -n 's#^fuzz/\([^/:]*\): CXX_EXECUTABLE_LINKER.*#\1#p' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets found" >&2
  exit 1
fi
cmake --build "$build_dir" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
failed=()
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  artifacts="$build_dir/artifacts/$target"
  log="$build_dir/logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  seeds=()
  for dir in fuzz/*/corpus/"$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  # A dictionary of the format's words keeps mutations to its shape, so short runs go deep.
  dict=()
  for file in fuzz/*/"$target".dict; do
    [ -f "$file" ] && dict=(-dict="$file")
  done
  echo "fuzz: $target for ${seconds}s"
  status=0
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ] || grep -qE 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
    echo "fuzz: $target FAILED (exit $status), see $log and $artifacts/" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  else
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets clean"
