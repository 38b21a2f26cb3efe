#!/usr/bin/env bash
# Installs what is missing, checks the sources' format and that the tests
# test what the programs ship (tools/shipped_check.sh), then builds and runs
# every test: the normal build, the portable codecs without the window, the
# core's suite built for i386, the same suite under AddressSanitizer +
# UndefinedBehaviorSanitizer, and each
# fuzz target for ONDREL_FUZZ_SECONDS (default 60; 0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
jobs=$(nproc)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

echo "== format"
bash tools/format_check.sh

# The functions the tests call are ones the programs ship.
echo "== shipped interface"
ONDREL_SHIPPED_JOBS=$jobs bash tools/shipped_check.sh

echo "== build and tests"
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure --timeout 300) | tee -a "$summary"

# The code an arm64 or s390x machine runs: the codecs without their SSE2 and
# SSSE3 paths, and the command line's build without the window.
echo "== portable codecs, without the window"
cmake -S . -B build-portable -G Ninja -DBUILD_TESTING=ON -DONDREL_BUILD_WINDOW=OFF -DONDREL_PORTABLE_CODECS=ON >/dev/null
cmake --build build-portable -j "$jobs"
(cd build-portable && ctest -j "$jobs" --output-on-failure --timeout 300) | tee -a "$summary"

# 32-bit long and size_t: the core and the command line built for i386 and
# tested natively, in a chroot of this release (ONDREL_I386=0 skips it).
if [[ "${ONDREL_I386:-1}" != 0 ]]; then
    echo "== i386, natively in a chroot"
    status=0
    bash tools/i386/check.sh | tee -a "$summary" || status=$?
    [[ $status == 0 || $status == 77 ]] || exit "$status"
fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DONDREL_SANITIZE=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
(cd build-asan && ctest -j "$jobs" --output-on-failure --timeout 600) | tee -a "$summary"

if [[ "${ONDREL_FUZZ_SECONDS:-60}" != 0 ]]; then
    echo "== fuzzing"
    bash tools/fuzz.sh "${ONDREL_FUZZ_SECONDS:-60}"
fi

# One closing line for the whole run, counted from ctest's own summaries.
total=0
failed=0
while read -r fails all; do
    total=$((total + all))
    failed=$((failed + fails))
done < <(sed -n 's/.* \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$summary")
skipped=$(grep -c '(Skipped)' "$summary" || true)
echo "ondrel: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
