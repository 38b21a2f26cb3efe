#!/usr/bin/env bash
# Checks that the tests test what the programs ship: links `ondrel` and
# `ondrel-window` with every function in a section of its own and unused
# sections dropped (--gc-sections), and fails when a function of ours that
# neither program keeps is called from a test. Built without optimisation,
# so that a function is kept exactly when a program's code reaches it, and
# not dropped because every call of it was inlined.
#
#   tools/shipped_check.sh [BUILD_FOLDER]   (default build-shipped)
#
# Prints the functions the programs drop that tests call, one a line, and
# exits 1 when there is any that tools/data/test_only_functions.txt does not
# name.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shipped}
jobs=${ONDREL_SHIPPED_JOBS:-6}
cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,--gc-sections -Wl,--print-gc-sections" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
programs=("$build/ondrel")
[[ -x $build/lib/ondrel/ondrel-window ]] && programs+=("$build/lib/ondrel/ondrel-window")
dropped=$(mktemp)
kept=$(mktemp)
called=$(mktemp)
trap 'rm -f "$dropped" "$kept" "$called"' EXIT
for program in "${programs[@]}"; do
    rm -f "$program"
    # Linked once more, for the list of what the linker drops.
    cmake --build "$build" --target "$(basename "$program")" 2>&1 |
        sed -n "s/.*removing unused section '\.text\.\(unlikely\.\|hot\.\|startup\.\|exit\.\)\?\(_Z[^']*\)'.*/\2/p" >>"$dropped" || true
    nm --defined-only "$program" | awk '{print $3}' >>"$kept"
done
if [[ ! -s $dropped ]]; then
    # A linker that takes the options but prints no list would pass
    # everything.
    echo "shipped check: the linker printed no sections it dropped" >&2
    exit 2
fi
# What the tests' own code calls: undefined in their objects.
find "$build/tests" -name '*.o' -print0 | xargs -0 nm --undefined-only 2>/dev/null | awk 'NF == 2 {print $2}' | sort -u >"$called"
found=$(sort -u "$dropped" | comm -23 - <(sort -u "$kept") | comm -12 - "$called" | c++filt | grep '^ondrel::' || true)
# Those that tools/data/test_only_functions.txt names, with why, are let be.
listed=$(grep -v '^#' tools/data/test_only_functions.txt | sed '/^$/d' || true)
result=$(while IFS= read -r function; do
    [[ -z $function ]] && continue
    name=${function%%(*}
    grep -qxF "${name//\[abi:cxx11\]/}" <<<"$listed" || echo "$function"
done <<<"$found")
if [[ -n $result ]]; then
    echo "$result"
    echo "shipped check: $(wc -l <<<"$result") functions of ours that the tests call and no program keeps" >&2
    exit 1
fi
count=0
[[ -n $listed ]] && count=$(wc -l <<<"$listed")
echo "shipped check: every function of ours that the tests call is one a program keeps," \
    "but the $count of tools/data/test_only_functions.txt"
