#!/bin/sh
# Dumps Windows' conversions under wine, regenerates Ondrel's tables of
# Windows' own rows from them, and compares everything. Needs the Debian
# packages wine64 and gcc-mingw-w64-x86-64; the build and tests need neither.
#
#   tools/codepages/run_reference.sh [WORK_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all

x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -o "$work/dump_windows.exe" "$here/dump_windows.c"
for mode in decode encode; do
    wine "$work/dump_windows.exe" "$(winepath -w "$work/windows_$mode.txt")" "$mode"
    tr -d '\r' < "$work/windows_$mode.txt" > "$work/windows_$mode.tmp"
    mv "$work/windows_$mode.tmp" "$work/windows_$mode.txt"
done

# The program's tables are made at build time from the overrides: the
# dumper, which links the core and the ICU builder, is built anew each time
# they change.
build() {
    cmake -S "$root" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF -DONDREL_BUILD_WINDOW=OFF >/dev/null
    cmake --build "$work/build" --target ondrel_dump >/dev/null
}
dump_ondrel="$work/build/tools/codepages/dump_ondrel"
ansi="$root/src/unicode/generate"
build
"$dump_ondrel" icu-cells > "$work/icu_cells.txt"
python3 "$here/make_overrides.py" decode "$work/windows_decode.txt" "$work/icu_cells.txt" \
    "$ansi/WindowsDecodeOverrides.cpp"
build  # the encoding table is mended against the new decoding cells
"$dump_ondrel" icu-encode > "$work/icu_encode.txt"
python3 "$here/make_overrides.py" encode "$work/windows_encode.txt" "$work/icu_encode.txt" \
    "$ansi/WindowsEncodeOverrides.cpp"
build
"$dump_ondrel" decode > "$work/ondrel_decode.txt"
"$dump_ondrel" encode > "$work/ondrel_encode.txt"
python3 "$here/compare.py" "$work/windows_decode.txt" "$work/ondrel_decode.txt" \
    "$work/windows_encode.txt" "$work/ondrel_encode.txt" "$root/tests/unicode/AnsiCodePageTest.cpp"
# The cells the tests name on a failure, from Windows' own output.
python3 "$here/make_cells.py" "$work/windows_decode.txt" "$work/windows_encode.txt" \
    "$root/tests/unicode/AnsiCodePageTest.cpp" "$root/tests/unicode/data/CodePageCells.txt"
