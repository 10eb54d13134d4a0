#!/bin/sh
# The whole-process benchmark of the page outputs: the real `norvocad --convert IN OUT` of the
# drawing of 100,000 entities (bench/make_convert_drawing.cpp) to a PDF and an SVG on A4 (its
# sheet, 1:1) and to a PNG of 1920x1080, timed with hyperfine (median and minimum), with the
# size of each file written.
#   bench/vector_convert.sh [BUILD_DIR]      (default build; RUNS=N sets the runs, default 10)
# The drawing and the files go to a temporary folder under TMPDIR, removed at the end.
set -e

build=${1:-build}
runs=${RUNS:-10}
program="$build/norvocad"
maker="$build/bench/norvocad_make_convert_drawing"

for tool in "$program" "$maker"; do
    [ -x "$tool" ] || { echo "$tool is missing: build first (cmake --build $build)" >&2; exit 1; }
done
for tool in hyperfine python3; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "$tool is missing: run tools/setup_machine.sh" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvocad-vector.XXXXXX")
trap 'rm -rf "$work"' EXIT

drawing="$work/drawing-100000.NorvoDWG"
"$maker" 100000 "$drawing"

# One line of figures for the conversion to $1 with the options $2.
measure() {
    out="$work/$1"
    command="$program --convert $drawing $out $2"
    hyperfine --style none --warmup 2 --runs "$runs" --export-json "$work/times.json" \
        "$command" >/dev/null
    python3 - "$work/times.json" "$1" "$(wc -c <"$out")" "$2" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
print(f"{sys.argv[2]:>12} {sys.argv[4]:<24} median {result['median'] * 1000:7.1f} ms"
      f"  min {result['min'] * 1000:7.1f} ms  {int(sys.argv[3]) / 1e6:7.2f} MB")
PY
}

echo "norvocad --convert drawing-100000.NorvoDWG OUT, $runs runs each, $(nproc) cores"
measure page.pdf "--area extents --fit"
measure page.svg "--area extents --fit"
measure picture.png "--size 1920x1080 --white"
