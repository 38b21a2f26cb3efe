#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for
# the given number of seconds (default 60), all at once, on a copy of its
# seed corpus in fuzz/corpus/. Fails on any finding: crash, sanitizer report,
# failed check, leak, timeout. The input that found it is kept in
# build-fuzz/findings/ and can be replayed with the target alone:
#   build-fuzz/fuzz/ondrel_fuzz_decode build-fuzz/findings/decode-crash-...
#
#   tools/fuzz.sh [--record] [SECONDS]
#
# With --record the results of a run without findings are also appended,
# dated, to docs/measurements.md.
set -euo pipefail
cd "$(dirname "$0")/.."
record=
if [[ ${1:-} == --record ]]; then record=1; shift; fi
seconds=${1:-60}
build=build-fuzz
targets=(decode round_trip command_line srt_structure)
declare -A extra=([decode]=-max_len=8192 [round_trip]=-max_len=8192 [command_line]=-dict=fuzz/command_line.dict
    [srt_structure]=-max_len=4096)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DONDREL_FUZZ=ON -DBUILD_TESTING=OFF -DONDREL_BUILD_WINDOW=OFF >/dev/null
cmake --build "$build" --target ondrel_fuzz

findings=$PWD/$build/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The targets' scratch files go there too.
export TMPDIR=$work

pids=()
for target in "${targets[@]}"; do
    mkdir "$work/$target"
    cp fuzz/corpus/"$target"/* "$work/$target/"
    "$build/fuzz/ondrel_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" ${extra[$target]} \
        "$work/$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
        coverage=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -n 1)
        echo "fuzz $target: no finding in ${seconds} s, $runs inputs, $coverage, corpus $(ls "$work/$target" | wc -l) files" |
            tee -a "$work/results"
    else
        echo "fuzz $target: FINDING" >&2
        grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' "$work/$target.log" | tail -n 60 >&2
        failed+=("$target")
    fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz: findings in ${failed[*]}; inputs in $findings" >&2
    exit 1
fi
if [[ -n $record ]]; then
    bash tools/record_measurement.sh "tools/fuzz.sh, $seconds s per target" "$build" "$work/results"
fi
