#!/bin/sh
# The long line chain: `norvocad --script` of one Line command whose chain takes 2,000, 4,000 and
# 16,000 taps (each point a tap; the script ends by checking the count), the whole process timed
# with hyperfine (median and minimum of repeated runs), on every core and on one thread. A tap
# that cost time in proportion to the drawing would make the run grow with the square of the
# taps: the last column is the time per tap.
#   bench/line_chain_script.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (default build; RUNS=N, default 5)
# With a second folder its program runs the same scripts, for a before and after in one run.
# The scripts go to a temporary folder under TMPDIR, removed at the end.
set -e

runs=${RUNS:-5}
programs="${1:-build}/norvocad"
[ -n "$2" ] && programs="$programs $2/norvocad"
THREADS_VARIABLE=NORVOCAD_THREADS

for program in $programs; do
    [ -x "$program" ] || { echo "$program is missing: build first" >&2; exit 1; }
done
for tool in hyperfine python3; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "$tool is missing: run tools/setup_machine.sh" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvocad-chain.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A chain of $1 segments over the A4 sheet: grid points (the new drawing's snap of 2.5) of a fixed
# pseudo-random sequence, never the same point twice in a row, which would ask about a line of
# zero length.
make_script() {
    awk -v n="$1" 'BEGIN {
        print "command line"
        s = 12345
        px = -1; py = -1
        for (i = 0; i <= n; i++) {
            s = (s * 1103515245 + 12345) % 2147483648; x = 10 + 2.5 * (int(s / 65536) % 72)
            s = (s * 1103515245 + 12345) % 2147483648; y = 10 + 2.5 * (int(s / 65536) % 108)
            if (x == px && y == py) x = x > 100 ? x - 5 : x + 5
            printf "tap %.1f %.1f\n", x, y
            px = x; py = y
        }
        print "check entities " n
    }' >"$work/chain-$1.script"
}

echo "norvocad --script of a line chain, $runs runs each, $(nproc) cores"
for taps in 2000 4000 16000; do
    make_script "$taps"
    for program in $programs; do
        for threads in all 1; do
            if [ "$threads" = all ]; then launch="env -u $THREADS_VARIABLE"; else launch="env $THREADS_VARIABLE=1"; fi
            hyperfine --style none --warmup 1 --runs "$runs" --export-json "$work/times.json" \
                "$launch $program --script $work/chain-$taps.script" >/dev/null
            python3 - "$work/times.json" "$taps" "$threads" "$program" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
taps = int(sys.argv[2])
print(f"{sys.argv[4]:>28}  {taps:6d} taps  {sys.argv[3]:>3} threads  median {result['median']:8.3f} s"
      f"  min {result['min']:8.3f} s  {result['median'] / taps * 1e6:7.1f} us a tap")
PY
        done
    done
done
