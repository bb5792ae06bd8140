#!/usr/bin/env bash
# Builds the game and its benchmarks in Release, runs every benchmark, and prints one table with
# the goal of each, then the headless start-up to the map, and the peak memory and slowest frames
# of the soak (every pack in a loop, three rounds), and the CPU share of a real
# window under a virtual display (xvfb-run): the pack list standing still, the pack list of a first
# run with its bobbing hint, and painting.
#   BENCH_MIN_TIME   seconds each benchmark runs at least (default 0.2)
#   ISO_BENCH_DIR    the Release build folder (default build/release)
#   SOAK_SECONDS     game seconds of the soak run (default: three rounds of every pack, scripts/soak-seconds.sh)
#   WINDOW_SECONDS   seconds the still windows' CPU time is sampled (default 10; painting is sampled
#                    for 4 s, while the bot paints)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ISO_BENCH_DIR:-build/release}
min_time=${BENCH_MIN_TIME:-0.2}
soak_seconds=${SOAK_SECONDS:-$(bash scripts/soak-seconds.sh)}
window_seconds=${WINDOW_SECONDS:-10}
out_dir="$build_dir/bench-results"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "building $build_dir (Release) ..."
if ! { cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DISO_BUILD_TESTS=OFF \
    -DISO_BUILD_BENCH=ON && cmake --build "$build_dir" -j "$(nproc)"; } >"$scratch/build.log" 2>&1; then
  tail -40 "$scratch/build.log"
  echo "bench: the Release build failed" >&2
  exit 1
fi

rm -rf "$out_dir"
mkdir -p "$out_dir"
failed=0
for bench in "$build_dir"/bench/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "running $name ..."
  if ! "$bench" --benchmark_format=json --benchmark_min_time="$min_time" \
      >"$out_dir/$name.json" 2>"$out_dir/$name.log"; then
    echo "bench: $name failed, see $out_dir/$name.log" >&2
    failed=1
  fi
done

game="$build_dir/isopaint"
boot_flags=(--headless --fixed-dt 0.016666 --log-level info)

# Milliseconds from launch until the "boot finished" line; the frame of the last boot step, when the
# map interface is shown, and the frame the state became MapUI, once the loading cover has faded out
# (0.3 s). The frame goal is judged on the first. The log goes to an unbuffered stderr, so the line
# arrives as it is written.
measure_boot() {
  local data_dir=$1 start
  start=$(date +%s%N)
  "$game" "${boot_flags[@]}" --frames 600 --data-dir "$data_dir" 2>&1 | {
    frame=? shown=? result="did not finish booting in 600 frames"
    while IFS= read -r line; do
      if [[ $line =~ boot\ step\ [0-9]+\ at\ frame\ ([0-9]+) ]]; then
        shown=${BASH_REMATCH[1]}
      elif [[ $line =~ at\ frame\ ([0-9]+) ]]; then
        frame=${BASH_REMATCH[1]}
      elif [[ $line == *"boot finished"* ]]; then
        local ms=$(( ($(date +%s%N) - start) / 1000000 )) verdict=met
        [ "$ms" -lt 300 ] && [ "$shown" -lt 20 ] || verdict=MISSED
        result="$ms ms, $shown frames, uncovered at frame $frame (goal < 300 ms and < 20 frames: $verdict)"
        break
      fi
    done
    cat >/dev/null
    echo "$result"
  }
}

measure_boot "$scratch/warm-up" >/dev/null
first_start=$(measure_boot "$scratch/boot")
returning_start=$(measure_boot "$scratch/boot")

# Peak resident memory of the soak, from the kernel's account of the finished child.
cat >"$scratch/peak.c" <<'EOF'
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    pid_t pid = fork();
    if (pid == 0)
    {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return 2;
    fprintf(stderr, "peak-rss-kb %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
EOF
cc -O2 -o "$scratch/peak" "$scratch/peak.c"
soak_start=$(date +%s%N)
if timeout 1200 "$scratch/peak" "$game" "${boot_flags[@]}" --autoplay-pack all --seconds "$soak_seconds" \
    --data-dir "$scratch/soak" --frame-times "$scratch/frame-times.txt" >"$scratch/soak.log" 2>&1; then
  soak_ms=$(( ($(date +%s%N) - soak_start) / 1000000 ))
  peak_kb=$(sed -n 's/^peak-rss-kb //p' "$scratch/soak.log")
  verdict=met
  [ "$peak_kb" -lt $((120 * 1024)) ] || { verdict=MISSED; failed=1; }
  soak="$((peak_kb / 1024)) MiB peak ($peak_kb KiB, goal < 120 MiB: $verdict), whole run $soak_ms ms"
  soak_frames=$(bash scripts/check-frame-times.sh "$scratch/frame-times.txt" 2>&1 | grep -E '^(slowest|growth|FAILED)' \
    | sed 's/^/  /') || failed=1
else
  soak="the run failed:"$'\n'"$(tail -5 "$scratch/soak.log")"
  soak_frames=""
  failed=1
fi

# CPU share of the game in a window, from its user and system time in /proc over a sample taken
# once it has settled: window_cpu DATA_DIR WARM_UP_SECONDS SAMPLE_SECONDS [FLAGS...] prints the
# percentage of one core, or says so when the game quit before the sample ended.
cat >"$scratch/window-cpu.sh" <<'EOF'
warm_up=$1 seconds=$2
shift 2
"$@" >/dev/null 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
sleep "$warm_up"
a=$(ticks) t0=$(date +%s%N)
sleep "$seconds"
b=$(ticks) t1=$(date +%s%N)
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ -z "$a" ] || [ -z "$b" ]; then
  printf 'not measured (the game quit before the sample ended):'
  exit 0
fi
awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.1f", (b - a) / hz / ((t1 - t0) / 1e9) * 100 }'
EOF
window_cpu() {
  local data_dir=$1 warm_up=$2 sample=$3
  shift 3
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/window-cpu.sh" "$warm_up" "$sample" \
    "$game" --data-dir "$data_dir" "$@"
}

if command -v xvfb-run >/dev/null; then
  # A returning player: the tutorial played a day ago, so the buckets are full again and nothing moves.
  "$game" "${boot_flags[@]}" --autoplay new-player --frames 20000 --start-time $(( $(date +%s) - 86400 )) \
    --data-dir "$scratch/window-still" >/dev/null 2>&1 || true
  still=$(window_cpu "$scratch/window-still" 4 "$window_seconds")
  verdict=met
  awk -v p="$still" 'BEGIN { exit !(p < 5) }' || verdict=MISSED
  window="window CPU, pack list standing still:      $still % of one core (goal < 5 %: $verdict)"
  window+=$'\n'"window CPU, first run's pack list and hint: $(window_cpu "$scratch/window-first" 4 "$window_seconds") % of one core"
  # The bot paints 40-1 for about 6 s after it has loaded, then replays it and quits.
  window+=$'\n'"window CPU, painting (a drag every frame):  $(window_cpu "$scratch/window-paint" 2 4 --level 40-1 --autoplay) % of one core"
else
  window="window CPU: not measured (no xvfb-run)"
fi

echo
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $(uname -m), min time ${min_time} s"
echo
awk -v first_start="$first_start" -v returning_start="$returning_start" -v soak="$soak" \
    -v soak_seconds="$soak_seconds" -v soak_frames="$soak_frames" -v window="$window" '
function ms(t, unit) {
    if (unit == "ns") return t / 1e6
    if (unit == "us") return t / 1e3
    if (unit == "s") return t * 1e3
    return t + 0
}
function show(t) {
    if (t >= 100) return sprintf("%.0f ms", t)
    if (t >= 1) return sprintf("%.2f ms", t)
    if (t >= 0.001) return sprintf("%.1f us", t * 1e3)
    return sprintf("%.1f ns", t * 1e6)
}
# The goals: a limit in milliseconds, or another benchmark this one must not be slower than.
BEGIN {
    limit["BM_EngineStep/1000/500"] = 0.83
    limit["BM_DecodePacks"] = 5
    limit["BM_BuildAndSort1500Sprites"] = 1
    limit["BM_OpenLevelForPlay"] = 0.5
    limit["BM_BuildPreview"] = 0.3
    limit["BM_PaintingFrameDuringDrag"] = 1
    limit["BM_SaveUserData/500"] = 2
    limit["BM_SaveReplay/60"] = 1
    limit["BM_BuildInterfaceDrawList"] = 0.5
    limit["BM_WorldMapFrame16Previews"] = 2
    # A whole pack of previews built within the budget of one frame at 60 Hz.
    limit["BM_OpenPack16Previews"] = 16.6
    notSlower["BM_DecodeBodies"] = "BM_GenericUnpackBodies"
    # The kept card of "My pictures" must beat drawing it on every build of the pack list.
    notSlower["BM_BuildPackList/0"] = "BM_BuildPackList/1"
}
/^ *"name": / {
    name = $0
    sub(/^ *"name": "/, "", name)
    sub(/",?$/, "", name)
    error = ""
}
/^ *"error_message": / { error = $0; sub(/^ *"error_message": /, "", error) }
/^ *"real_time": / { real = $2; sub(/,$/, "", real) }
/^ *"time_unit": / {
    unit = $2
    gsub(/[",]/, "", unit)
    order[++count] = name
    bench[name] = FILENAME
    sub(/.*\//, "", bench[name])
    sub(/\.json$/, "", bench[name])
    time[name] = error == "" ? ms(real, unit) : -1
    failure[name] = error
}
END {
    line = "+------------------+--------------------------------------+------------+------------------------------------+"
    print line
    printf "| %-16s | %-36s | %10s | %-34s |\n", "program", "benchmark", "time/iter", "goal"
    print line
    for (i = 1; i <= count; ++i) {
        n = order[i]
        goal = ""
        if (time[n] < 0)
            goal = "ERROR " failure[n]
        else if (n in limit)
            goal = sprintf("< %s ms: %s", limit[n], time[n] < limit[n] ? "met" : "MISSED")
        else if (n in notSlower)
            goal = sprintf("<= %s: %s", notSlower[n], \
                           time[n] <= time[notSlower[n]] ? "met" : "MISSED")
        printf "| %-16s | %-36s | %10s | %-34s |\n", bench[n], n, time[n] < 0 ? "-" : show(time[n]), goal
    }
    print line
    print ""
    print "headless start-up to the map, first start:     " first_start
    print "headless start-up to the map, returning player: " returning_start
    printf "soak, every pack in a loop for %s s of game time: %s\n", soak_seconds, soak
    if (soak_frames != "")
        print soak_frames
    print window
}
' "$out_dir"/bench_*.json

exit "$failed"
