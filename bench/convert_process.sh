#!/bin/sh
# The whole-process benchmark: the real `norvocad --convert IN OUT.bmp --size 1920x1080` of
# drawings of 100,000 and 1,000,000 entities (bench/make_convert_drawing.cpp), the 100,000 also to a
# 16 x 16 thumbnail and to a native drawing (reading and writing, no picture), and of the
# 100,000 as a DXF file (about 18 MB, exported by the program, read as another program's), timed with
# hyperfine over repeated runs (median and minimum), with its peak memory from GNU time,
# on every core and on one thread; cpu is the mean user and system time of a run.
#   bench/convert_process.sh [BUILD_DIR]      (default build; RUNS=N sets the runs, default 10)
# The drawings and pictures go to a temporary folder under TMPDIR, removed at the end.
set -e

build=${1:-build}
runs=${RUNS:-10}
program="$build/norvocad"
maker="$build/bench/norvocad_make_convert_drawing"
# The environment variable that sets the threads of the program's pool. (Holding the process to
# one processor with taskset is no stand-in: the pool would still start a thread per hardware
# thread, and they would contend for the one processor.)
THREADS_VARIABLE=NORVOCAD_THREADS

for tool in "$program" "$maker"; do
    [ -x "$tool" ] || { echo "$tool is missing: build first (cmake --build $build)" >&2; exit 1; }
done
for tool in hyperfine /usr/bin/time python3; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "$tool is missing: run tools/setup_machine.sh" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvocad-convert.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One line of figures for the conversion of $1, labelled $2, with the command $3 before the
# program (its environment), to $4 (default picture.bmp) of the size $5 (default 1920x1080).
measure() {
    drawing=$1
    label=$2
    launch=$3
    output=$work/${4:-picture.bmp}
    size=${5:-1920x1080}
    command="$launch $program --convert $drawing $output --size $size"
    hyperfine --style none --warmup 2 --runs "$runs" --export-json "$work/times.json" \
        "$command" >/dev/null
    peak_kib=$($launch /usr/bin/time -v $program --convert "$drawing" "$output" \
        --size "$size" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
    python3 - "$work/times.json" "$peak_kib" "$label" "$(basename "$drawing")" <<'EOF'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
cpu = (result["user"] + result["system"]) * 1000
print(f"{sys.argv[4]:>24}  {sys.argv[3]:<20}  median {result['median'] * 1000:7.1f} ms"
      f"  min {result['min'] * 1000:7.1f} ms  cpu {cpu:7.1f} ms"
      f"  peak {int(sys.argv[2]) / 1024:6.1f} MiB")
EOF
}

for count in 100000 1000000; do
    "$maker" "$count" "$work/drawing-$count.NorvoDWG"
done
"$program" --convert "$work/drawing-100000.NorvoDWG" "$work/drawing-100000.dxf"
echo "norvocad --convert DRAWING OUT.bmp --size 1920x1080, $runs runs each, $(nproc) cores"
for count in 100000 1000000; do
    measure "$work/drawing-$count.NorvoDWG" "all threads" "env -u $THREADS_VARIABLE"
    measure "$work/drawing-$count.NorvoDWG" "1 thread" "env $THREADS_VARIABLE=1"
done
measure "$work/drawing-100000.dxf" "all threads" "env -u $THREADS_VARIABLE"
measure "$work/drawing-100000.dxf" "1 thread" "env $THREADS_VARIABLE=1"
for threads in all 1; do
    if [ "$threads" = all ]; then launch="env -u $THREADS_VARIABLE"; else launch="env $THREADS_VARIABLE=1"; fi
    measure "$work/drawing-100000.NorvoDWG" "16x16, $threads" "$launch" thumbnail.bmp 16x16
    measure "$work/drawing-100000.NorvoDWG" "native, $threads" "$launch" copy.NorvoDWG
done
