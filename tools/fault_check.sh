#!/usr/bin/env bash
# Breaks the core on purpose, one line at a time, and runs the test suite
# against each broken copy: every fault in tools/data/faults.txt must make
# some test fail that passes on the unbroken copy. Works on a scratch copy
# of HEAD; the tree is not touched.
#
#   tools/fault_check.sh [FAULT_LIST]      (ONDREL_FAULT_JOBS: parallel jobs, default 3)
#
# Prints one line per fault (caught / SURVIVED) and exits 1 when any survived,
# 2 when the unbroken copy does not pass its own suite.
set -euo pipefail
cd "$(dirname "$0")/.."
list=$(realpath "${1:-tools/data/faults.txt}")
jobs=${ONDREL_FAULT_JOBS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git archive HEAD | tar -x -C "$scratch"
# Every fault's text must stand exactly once before anything is built: a
# list left behind by a change fails at once, not half-way through.
/usr/bin/python3 tools/fault_list_current.py "$scratch" "$list"
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DONDREL_BUILD_WINDOW=OFF >/dev/null
cmake --build "$scratch/build" -j "$jobs" >/dev/null

# The tests of a ctest JUnit report that ended in `status` (run, fail).
tests_with() {  # REPORT STATUS
    /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
import xml.etree.ElementTree as tree
report, status = sys.argv[1:3]
for case in tree.parse(report).getroot().iter("testcase"):
    if case.get("status") == status and case.find("skipped") is None:
        print(case.get("name"))
PY
}

run_suite() {  # REPORT [CTEST ARGUMENTS...]
    local report=$1
    shift
    rm -f "$report"
    # The fault list's own check fails on every broken copy, since the
    # fault's text is no longer there: it says nothing of the tests.
    (cd "$scratch/build" && ctest -j "$jobs" --timeout 120 -E '^ondrel_fault_list_current$' \
        --output-junit "$report" "$@" >/dev/null 2>&1) || true
}

# The unbroken copy first: a fault counts only where a test that passes
# here fails, and a suite that fails as it stands proves nothing.
run_suite "$scratch/baseline.xml"
tests_with "$scratch/baseline.xml" run | sort >"$scratch/passing"
tests_with "$scratch/baseline.xml" fail | sort >"$scratch/failing"
if [[ -s $scratch/failing ]] || [[ ! -s $scratch/passing ]]; then
    echo "fault_check: the unbroken copy fails its own tests:" >&2
    sed 's/^/    /' "$scratch/failing" >&2
    exit 2
fi
echo "fault_check: the unbroken copy passes $(wc -l <"$scratch/passing") tests"

apply() {  # FILE TEXT REPLACEMENT: exactly one occurrence, else an error
    /usr/bin/python3 - "$@" <<'PY'
import sys
path, text, replacement = sys.argv[1:4]
source = open(path, encoding="utf-8").read()
if source.count(text) != 1:
    sys.exit(f"{path}: the fault's text stands {source.count(text)} times")
open(path, "w", encoding="utf-8").write(source.replace(text, replacement))
PY
}

tried=0
survived=0
byBuild=0
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    # Fields are separated by " @@ ", which no line of code holds.
    rest=$line
    file=${rest%% @@ *} rest=${rest#* @@ }
    text=${rest%% @@ *} rest=${rest#* @@ }
    replacement=${rest%% @@ *} what=${rest#* @@ }
    cp "$scratch/$file" "$scratch/$file.orig"
    apply "$scratch/$file" "$text" "$replacement"
    tried=$((tried + 1))
    if ! cmake --build "$scratch/build" -j "$jobs" >"$scratch/build.log" 2>&1; then
        # The build runs each test program to list its tests: a fault that
        # crashes while the tables of cases are made stops it there. Shown
        # with the build's first error, so that a fault that does not even
        # compile is seen for what it is.
        reason=$(grep -m1 -E 'error|Error' "$scratch/build.log" | cut -c1-100 || true)
        echo "caught    (build fails: $reason)  $what"
        byBuild=$((byBuild + 1))
    else
        # Stopped at the first failure: one test that passed before is enough.
        run_suite "$scratch/fault.xml" --stop-on-failure
        newly=$(comm -12 "$scratch/passing" <(tests_with "$scratch/fault.xml" fail | sort) | head -1)
        if [[ -z $newly ]]; then
            echo "SURVIVED  $what  ($file)"
            survived=$((survived + 1))
        else
            echo "caught    $what  (first: $newly)"
        fi
    fi
    # Restored with a new time, so that the build makes its object again:
    # moved back with its old time, the broken object would stay in every
    # later run. Each fault starts from a tree that builds.
    mv "$scratch/$file.orig" "$scratch/$file"
    touch "$scratch/$file"
    cmake --build "$scratch/build" -j "$jobs" >/dev/null 2>&1 || { echo "fault_check: the restored tree does not build" >&2; exit 2; }
done <"$list"
echo "fault_check: $tried faults tried, $((tried - survived)) caught ($byBuild of them by the build), $survived survived"
[[ $survived == 0 ]]
