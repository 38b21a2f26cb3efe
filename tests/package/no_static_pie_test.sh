#!/usr/bin/env bash
# A toolchain without a static PIE that runs still configures and builds
# the command line, linked to the shared glibc: the build's own compiler
# behind a wrapper that either refuses -static-pie (as on armhf, whose glibc
# has no rcrt1.o) or links with it a program that crashes at start (as
# s390x's cross glibc does).
#   no_static_pie_test.sh SOURCE_DIR CXX
set -euo pipefail
source_dir=$1
compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The compiler wrapper for a toolchain that "refuses" or "crashes".
make_wrapper() {
    local kind=$1
    cat >"$work/c++" <<WRAPPER
#!/bin/sh
static=
output=
previous=
for argument in "\$@"; do
    [ "\$argument" = -static-pie ] && static=1
    [ "\$previous" = -o ] && output=\$argument
    previous=\$argument
done
if [ -n "\$static" ] && [ $kind = refuses ]; then
    echo "c++: -static-pie: no rcrt1.o here" >&2
    exit 1
fi
"$compiler" "\$@" || exit
if [ -n "\$static" ] && [ -n "\$output" ]; then
    printf '#!/bin/sh\\nkill -SEGV \$\$\\n' >"\$output"
    chmod +x "\$output"
fi
WRAPPER
    chmod +x "$work/c++"
}

check() {
    echo "-- a toolchain that $1 -static-pie"
    rm -rf "$work/build"
    make_wrapper "$1"
    cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$work/c++" \
        -DONDREL_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log"; echo "FAIL: configure"; exit 1; }
    grep -q "makes no static PIE that runs" "$work/configure.log" ||
        { cat "$work/configure.log"; echo "FAIL: the fallback was not taken"; exit 1; }
    cmake --build "$work/build" --target ondrel -j "${ONDREL_JOBS:-3}" >"$work/build.log" 2>&1 ||
        { tail -30 "$work/build.log"; echo "FAIL: build"; exit 1; }
    readelf -d "$work/build/ondrel" | grep -q 'NEEDED.*libc\.so' || { echo "FAIL: ondrel is not linked to the shared glibc"; exit 1; }
    printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
    "$work/build/ondrel" --report "$work/Film.srt" 2>&1 | grep -q "Film.de_DE.srt is now ready" ||
        { echo "FAIL: the shared command line does not convert"; exit 1; }
}

check refuses
check crashes
echo "the command line falls back to the shared glibc"
