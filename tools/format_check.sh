#!/usr/bin/env bash
# Checks that every C and C++ source is as clang-format (.clang-format)
# leaves it. The tree is formatted with Debian 12's clang-format 14; other
# versions lay some constructs out differently, so with another version the
# check is skipped, with a note, rather than failed.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "format check: clang-format is not installed (apt-get install clang-format)" >&2
    exit 1
fi
version=$(clang-format --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [[ $version != 14 ]]; then
    echo "format check skipped: clang-format $version, the tree is formatted with 14"
    exit 0
fi
mapfile -t sources < <(find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
clang-format --dry-run -Werror "${sources[@]}"
echo "format check: ${#sources[@]} files as clang-format leaves them"
