#!/usr/bin/env bash
# Checks a --frame-times file against the soak's limits and prints its figures.
#   scripts/check-frame-times.sh FILE [FRAME_MS LOADING_FRAME_MS GROWTH_PERCENT]
set -euo pipefail
file=${1:?usage: check-frame-times.sh FILE [FRAME_MS LOADING_FRAME_MS GROWTH_PERCENT]}
[ -r "$file" ] || { echo "check-frame-times: cannot read $file" >&2; exit 2; }
awk -v frameLimit="${2:-16.6}" -v anyLimit="${3:-700}" -v growthLimit="${4:-5}" -v file="$file" '
function bad(line) { printf "check-frame-times: %s line %d: %s\n", file, NR, line > "/dev/stderr"; broken = 1 }
/^#/ { next }
$1 == "frame" {
    if (NF != 4 || $3 !~ /^[0-9.]+$/ || ($4 != 0 && $4 != 1)) { bad("not a frame record: " $0); next }
    ++frames
    if ($4 == 1) {
        ++loading
        if ($3 > maxLoading) { maxLoading = $3; maxLoadingAt = $2 }
    } else {
        if ($3 > maxPlay) { maxPlay = $3; maxPlayAt = $2 }
        if ($3 > frameLimit) ++slow
    }
    if ($3 > anyLimit) ++verySlow
    next
}
$1 == "round" && $3 == "rss_kb" { rss[++rounds] = $4; roundFrame[rounds] = $6; next }
$1 == "end" && $2 == "rss_kb" { endRss = $3; next }
{ bad("unknown record: " $0) }
END {
    if (broken) exit 2
    failed = 0
    printf "frames: %d, of them loading: %d\n", frames, loading
    printf "slowest frame outside loading: %.3f ms (frame %d), limit %s ms, frames over it: %d\n",
           maxPlay, maxPlayAt, frameLimit, slow
    printf "slowest loading frame: %.3f ms (frame %d); frames over %s ms: %d\n",
           maxLoading, maxLoadingAt, anyLimit, verySlow
    if (frames == 0) { print "FAILED: no frames recorded"; failed = 1 }
    if (slow > 0) { print "FAILED: frames outside loading over " frameLimit " ms"; failed = 1 }
    if (verySlow > 0) { print "FAILED: frames over " anyLimit " ms"; failed = 1 }
    if (rounds == 0) {
        print "FAILED: not one round over every pack finished; run longer"
        failed = 1
    } else {
        line = "resident memory after each round (KiB):"
        for (r = 1; r <= rounds; ++r) line = line sprintf(" %d", rss[r])
        if (endRss != "") line = line sprintf(", at the end %d", endRss)
        print line
        worst = 0
        for (r = 2; r <= rounds; ++r) if (rss[r] > worst) worst = rss[r]
        if (endRss != "" && endRss > worst) worst = endRss
        growth = worst > 0 ? (worst - rss[1]) * 100.0 / rss[1] : 0
        printf "growth after the first round: %.1f %%, limit %s %%\n", growth, growthLimit
        if (growth > growthLimit) { print "FAILED: memory grew after the first round"; failed = 1 }
    }
    if (!failed) print "soak: all limits met"
    exit failed
}' "$file"
