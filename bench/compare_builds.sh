#!/usr/bin/env bash
# Compares two builds of ondrel on the benchmark's inputs, two commands per
# round and nothing else, twice: then again with the two inputs' names
# swapped, so that whatever favours one name falls on both builds. Prints,
# per input, both medians of the per-round ratios and their geometric mean.
#
#   bench/compare_builds.sh [--record] NEW OLD [rounds]   (default 8 for the large inputs, 100 for the small)
#
# With --record the table is also appended, dated, to docs/measurements.md.
#
# Inputs come from bench/make_inputs.py in $BENCH_DIR (default /tmp/ondrel-bench).
# COMPARE_INPUTS="large-1252 large-932" limits the run to those inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
record=
if [[ ${1:-} == --record ]]; then record=1; shift; fi
new=$(realpath "$1") old=$(realpath "$2") rounds=${3:-}
dir=${BENCH_DIR:-/tmp/ondrel-bench}
# The session of cli_benchmark.sh: the Russian file weighs two legacy pages.
export LC_ALL=en_US.UTF-8
/usr/bin/python3 bench/make_inputs.py "$dir"
ratio() { /usr/bin/python3 bench/interleave.py "$1" "new=$2" "old=$3" | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin)["ratio"]["new/old"])'; }
table=$(mktemp)
trap 'rm -f "$table"' EXIT
{
printf '%-24s%10s%10s%10s\n' input first swapped new/old
for row in small-1252:de_DE small-utf8:de_DE small-1251:ru_RU small-utf16le:de_DE \
           large-1252:de_DE large-932:ja_JP large-utf8bom:de_DE large-utf8:de_DE large-utf8-stray:de_DE \
           large-utf16le:de_DE \
           large-utf8bom-repeated:de_DE; do
    name=${row%%:*} lang=${row##*:}
    [[ -z ${COMPARE_INPUTS:-} || " $COMPARE_INPUTS " == *" $name "* ]] || continue
    n=${rounds:-$([[ $name == large-* ]] && echo 8 || echo 100)}
    ln -f "$dir/$name.srt" "$dir/other-$name.srt"
    a=$(ratio "$n" "$new $dir/$name.srt /lang=$lang" "$old $dir/other-$name.srt /lang=$lang")
    b=$(ratio "$n" "$new $dir/other-$name.srt /lang=$lang" "$old $dir/$name.srt /lang=$lang")
    /usr/bin/python3 -c "import math; print('%-24s%10.3f%10.3f%10.3f' % ('$name', $a, $b, math.sqrt($a * $b)))"
done
} | tee "$table"
if [[ -n $record ]]; then
    # Named by its commit where it was built inside a git work tree.
    against=$(git -C "$(dirname "$old")" rev-parse --short HEAD 2>/dev/null || echo "$old")
    bash tools/record_measurement.sh "bench/compare_builds.sh, this build against $against" build-release "$table"
fi
