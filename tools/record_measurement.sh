#!/usr/bin/env bash
# Appends a dated section to docs/measurements.md: what ran, on which
# machine, compiler and commit, and the results as the script printed them.
#
#   tools/record_measurement.sh TITLE BUILD_DIR RESULTS_FILE
#
# BUILD_DIR is the CMake build the measured programs came from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
title=$1
build=$2
results=$3
out=$root/docs/measurements.md

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "no commit")
# Earlier sections in the file are no change to the measured code.
if ! git -C "$root" diff --quiet HEAD -- . ':!docs/measurements.md' 2>/dev/null; then
    commit="$commit with local changes"
fi
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler=$("${compiler:-c++}" --version | head -n 1)
system=$(. /etc/os-release && echo "$PRETTY_NAME")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)

{
    echo
    echo "## $(date -u '+%Y-%m-%d %H:%M UTC'): $title"
    echo
    echo "$system, Linux $(uname -r), $(nproc) × ${cpu:-unknown CPU}; $compiler; commit $commit."
    echo
    echo '```'
    cat "$results"
    echo '```'
} >>"$out"
echo "recorded in $out"
