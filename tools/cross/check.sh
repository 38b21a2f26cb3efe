#!/usr/bin/env bash
# Cross-builds the command line and the core (no window) for another Debian
# architecture and runs the core's and the command line's tests under
# qemu-user: big-endian s390x, arm64, and the 32-bit armhf and i386.
#
#   tools/cross/check.sh s390x|arm64|armhf|i386 [ctest arguments]
#
# Needs, on a Debian machine with the architecture added
# (dpkg --add-architecture ARCH; apt-get update):
#   g++-TRIPLET qemu-user-static libicu-dev:ARCH libgtest-dev:ARCH
# and the word lists of tools/setup.sh (the table generators run under qemu
# too). Builds in build-cross-ARCH. A debootstrap chroot of Debian 12 or 13
# keeps the foreign architecture out of the machine's own dpkg.
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=${1:?usage: tools/cross/check.sh s390x|arm64|armhf|i386 [ctest arguments]}
shift
case $arch in
    s390x) triplet=s390x-linux-gnu qemu=s390x ;;
    arm64) triplet=aarch64-linux-gnu qemu=aarch64 ;;
    armhf) triplet=arm-linux-gnueabihf qemu=arm ;;
    i386) triplet=i686-linux-gnu qemu=i386 ;;
    *) echo "check.sh: no toolchain file for $arch" >&2; exit 2 ;;
esac
missing=()
command -v "$triplet-g++" >/dev/null || missing+=("g++-$triplet")
command -v "qemu-$qemu-static" >/dev/null || command -v "qemu-$qemu" >/dev/null || missing+=(qemu-user-static)
[[ -e /usr/lib/$triplet/libicuuc.so ]] || missing+=("libicu-dev:$arch")
[[ -e /usr/lib/$triplet/libgtest.a ]] || missing+=("libgtest-dev:$arch")
if [[ ${#missing[@]} -ne 0 ]]; then
    echo "check.sh: missing ${missing[*]} (dpkg --add-architecture $arch first)" >&2
    exit 1
fi
build=build-cross-$arch
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/cross/$arch.cmake" \
    -DONDREL_BUILD_WINDOW=OFF -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "${ONDREL_JOBS:-3}" --target ondrel ondrel_unit_tests ondrel_e2e_tests
file "$build/ondrel"
# The fault tests (limits, kills, preloaded shims) are for native runs, the
# options that start the window need the window, which is not built, and
# FullOutput starts the machine's own /bin/sh, which is no program for the
# emulator; the letter-pair table is counted again by the build machine's
# own build (tools/tables/remake.sh), not by the target's generator.
(cd "$build" && ctest -j "${ONDREL_JOBS:-3}" --timeout 900 -LE fault \
    -E '_NOT_BUILT$|FullOutput|LetterPairTable|Options.AnswerAsTheyShould/(.*without_a_display|empty_argument_text_is_window_mode)' "$@")
