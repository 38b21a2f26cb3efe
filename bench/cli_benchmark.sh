#!/usr/bin/env bash
# Times a command-line conversion side by side with iconv, cp and
# bench/durable_floor.c (the least a durable replace does: read whole, write
# beside, fsync, rename), in one run, and prints the ratios. Needs GNU time;
# CMake builds the floor with the build's C compiler.
#
#   bench/cli_benchmark.sh [--record] [rounds]   (inputs go to $BENCH_DIR, default /tmp/ondrel-bench)
#
# The 100 KB files run ROUNDS rounds (default 100), the large ones a tenth
# of that, at least three.
#
# With --record the table is also appended, dated, to docs/measurements.md.
#
# With BASELINE=/path/to/an/older/ondrel the older build runs in the same
# rounds, on a second name of each input, and its time is shown beside
# (column "/before"). On a virtual machine the large inputs' /before moves
# by up to a fifth from run to run, even between two copies of one program
# (the memory each run is given); bench/compare_builds.sh compares two
# builds in pairs with their inputs swapped, which holds steadier.
#
# bench/interleave.py runs the commands of a case one after the other in
# every round, in an order drawn anew for each round, so that the machine's
# drift and the file system's state fall on all alike; each ratio is the median of the
# rounds' own ratios.
#
# Runs in an English session (LC_ALL=en_US.UTF-8, ANSI code page 1252), so
# that the Russian file with /lang=ru_RU takes the path that weighs two
# legacy code pages against each other, and with /lang=overw (no hint at
# all) the path that weighs every page; that case converts a copy in place,
# laid anew before each command of a round.
#
# The inputs are words drawn at random (bench/make_inputs.py), as real
# dialogue is; large-utf8bom-repeated is the best case of five lines over and
# over, which a branch predictor learns.
#
# Targets: on the 100 KB files at most 1.0x iconv and 1.3x the floor; on the
# large files at most 0.5x iconv and 3x cp; peak memory at most 1.1x the
# input's size for every encoding.
set -euo pipefail
cd "$(dirname "$0")/.."
record=
if [[ ${1:-} == --record ]]; then record=1; shift; fi
runs=${1:-100}
dir=${BENCH_DIR:-/tmp/ondrel-bench}
export LC_ALL=en_US.UTF-8

for tool in /usr/bin/time iconv; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install time)" >&2; exit 1; }
done
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target ondrel ondrel_durable_floor >/dev/null
ondrel=$PWD/build-release/ondrel
floor=$PWD/build-release/bench/durable_floor
/usr/bin/python3 bench/make_inputs.py "$dir"

# input, language code, encoding for iconv: CP1252 for the UTF-16 file,
# whose last character is cut off, which iconv refuses in its own encoding
# (the UTF-8 and CP932 ones end on whole characters; CP1252 has no mapping
# for some of their bytes)
cases=(
    "small-1252 de_DE CP1252"
    "small-utf8 de_DE UTF-8"
    "small-1251 ru_RU CP1251"
    "small-1251 overw CP1251"
    "small-utf16le de_DE UTF-16"
    "large-1252 de_DE CP1252"
    "large-932 ja_JP CP932"
    "large-utf8bom de_DE UTF-8"
    "large-utf8bom-repeated de_DE UTF-8"
    "large-utf16le de_DE CP1252"
)
report=$(mktemp)
for row in "${cases[@]}"; do
    read -r name lang encoding <<<"$row"
    input=$dir/$name.srt
    source=
    if [[ $lang == overw ]]; then
        source=$input
        name=$name-overw
        input=$dir/$name.srt
        cp "$source" "$input"
    fi
    baseline=()
    if [[ -n "${BASELINE:-}" ]]; then
        # Its own name, so that each program replaces its own output, but the
        # same file in the page cache as the one the others read.
        ln -f "$input" "$dir/before-$name.srt"
        baseline=("before=$BASELINE $dir/before-$name.srt /lang=$lang")
    fi
    before=()
    if [[ -n $source ]]; then
        # Replaced in place, a link becomes a file of its own: both laid anew.
        restore="cp $source $input"
        [[ -n "${BASELINE:-}" ]] && restore="$restore && cp $source $dir/before-$name.srt"
        before=(--before "sh -c '$restore'")
    fi
    rounds=$runs
    [[ $name == large-* ]] && rounds=$((runs / 10 > 3 ? runs / 10 : 3))
    # Outputs exist between runs for all of them, so each replaces a file.
    /usr/bin/python3 bench/interleave.py "${before[@]}" "$rounds" \
        "ondrel=$ondrel $input /lang=$lang" \
        "${baseline[@]}" \
        "iconv=iconv -f $encoding -t UTF-8 $input -o $dir/$name.iconv.out" \
        "cp=cp $input $dir/$name.cp.out" \
        "floor=$floor $input $dir/$name.floor.out" >"$dir/$name.json"
    [[ -n $source ]] && cp "$source" "$input"
    peak=$(/usr/bin/time -f %M "$ondrel" "$input" "/lang=$lang" 2>&1 >/dev/null | tail -1)
    echo "$name $(stat -c %s "$input") $peak $dir/$name.json" >>"$report"
done

table=$(mktemp)
/usr/bin/python3 - "$report" <<'PY' | tee "$table"
import json, sys
print(f"{'input':<24}{'ondrel ms':>10}{'iconv ms':>10}{'cp ms':>8}{'floor ms':>10}"
      f"{'/iconv':>8}{'/cp':>7}{'/floor':>8}{'/before':>9}{'peak/size':>11}")
for line in open(sys.argv[1]):
    name, size, peak_kb, path = line.split()
    result = json.load(open(path))
    time, ratio = result["median"], result["ratio"]
    before = f"{ratio['ondrel/before']:>9.2f}" if "before" in time else f"{'-':>9}"
    print(f"{name:<24}{time['ondrel']:>10.1f}{time['iconv']:>10.1f}{time['cp']:>8.1f}"
          f"{time['floor']:>10.1f}{ratio['ondrel/iconv']:>8.2f}"
          f"{ratio['ondrel/cp']:>7.2f}{ratio['ondrel/floor']:>8.2f}"
          f"{before}{int(peak_kb) * 1024 / int(size):>11.2f}")
PY
# iconv loads the session's locale when it is installed, and that is part
# of its time on a real desktop.
if ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
    echo "en_US.UTF-8 is not installed here: iconv ran in the C locale and loaded none" | tee -a "$table"
fi
if [[ -n $record ]]; then
    bash tools/record_measurement.sh "bench/cli_benchmark.sh, $runs rounds" build-release "$table"
fi
rm -f "$report" "$table"
