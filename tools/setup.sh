#!/usr/bin/env bash
# Installs the Debian packages that building Ondrel needs, and with "test"
# also those its tests need. Uses sudo when not run as root. Safe to re-run:
# only missing packages are installed.
set -euo pipefail

build_packages=(g++ cmake ninja-build pkgconf libicu-dev qt6-base-dev libgl-dev libfontconfig-dev fonts-liberation
    libsoftware-license-perl)
test_packages=(libgtest-dev xvfb xauth xdotool x11-utils openbox clang libclang-rt-14-dev
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi acl
    desktop-file-utils appstream groff-base dpkg-dev lintian file)

# The word lists that the letter-pair tables are counted from, at build time.
mapfile -t dictionaries < <(awk '!/^#/ && NF == 3 { print $3 }' "$(dirname "$0")/../src/unicode/generate/letter_pair_sources.txt" | sort -u)
build_packages+=("${dictionaries[@]}")

packages=("${build_packages[@]}")
if [[ "${1:-}" == test ]]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "setup: run as root or install sudo to add: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
