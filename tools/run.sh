#!/usr/bin/env bash
# Installs what is missing, builds Ondrel (Release, in build-release) and
# starts it; arguments are passed on (a file to convert, /lang=xx_XX).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release
exec build-release/ondrel "$@"
