#!/usr/bin/env bash
# Builds the core and the command line (no window) for i386 and runs their
# tests natively on this x86-64 machine: in a Debian chroot of the same
# release for i386 (debootstrap, kept in build-i386-root), so that 32-bit
# long and size_t meet every table and file format, and the machine's own
# dpkg gets no foreign architecture. Needs root and debootstrap; exits 77
# (skipped) without them, or where the chroot cannot be made.
#
#   tools/i386/check.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
root=$source/build-i386-root
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
packages=g++,cmake,ninja-build,pkgconf,libicu-dev,libgtest-dev,python3,file,acl
if [[ $(id -u) -ne 0 ]] || ! command -v debootstrap >/dev/null; then
    echo "i386: needs root and debootstrap"
    exit 77
fi
if [[ ! -e $root/.ondrel-ready ]]; then
    rm -rf "$root"
    mkdir -p "$source/build-i386"
    debootstrap --arch=i386 --variant=minbase --include="$packages" "$release" "$root" >"$source/build-i386/debootstrap.log" 2>&1 ||
        { tail -20 "$source/build-i386/debootstrap.log"; echo "i386: skipped, debootstrap failed (see above)"; exit 77; }
    touch "$root/.ondrel-ready"
fi
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}"; done
}
trap cleanup EXIT
mkdir -p "$root/src"
mount --bind "$source" "$root/src" && mounted+=("$root/src")
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
jobs=${ONDREL_JOBS:-$(nproc)}
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 bash -c '
    set -euo pipefail
    cd /src
    cmake -S . -B build-i386 -G Ninja -DBUILD_TESTING=ON -DONDREL_BUILD_WINDOW=OFF >/dev/null
    cmake --build build-i386 -j "$1"
    shift
    cd build-i386 && ctest -j "$0" --output-on-failure --timeout 300 "$@"' "$jobs" "$jobs" "$@"
