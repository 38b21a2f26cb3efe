#!/usr/bin/env bash
# Installs the Debian packages that building Ondrel needs, and with "test"
# also those its tests need. Uses sudo when not run as root. Safe to re-run:
# only missing packages are installed.
set -euo pipefail

# Names that Debian 12 and 13 both have: fonts-liberation is Liberation 1
# on 12 and 2 on 13 (its fonts-liberation2 is only a transition there);
# libclang-rt-dev is the runtime of the release's default clang. dpkg-dev
# builds the Debian packages (README, "Install"); file tells what a cross
# build made.
build_packages=(g++ cmake ninja-build pkgconf libicu-dev qt6-base-dev libgl-dev libfontconfig-dev fonts-liberation
    dpkg-dev file)
test_packages=(libgtest-dev xvfb xauth xdotool x11-utils openbox clang libclang-rt-dev
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi acl weston qt6-wayland wmctrl
    desktop-file-utils appstream groff-base lintian debhelper build-essential clang-format debootstrap)
# The screen reader that a test listens through, and the speech server whose
# dummy module it speaks to; without what they recommend (braille daemons, a
# synthesizer, sound files), which the test does not use.
lean_test_packages=(orca speech-dispatcher)

# The word lists that the letter-pair table is counted from: the build
# reads the table kept in the tree, the test that counts it again reads
# them. A package, or "a|b" for one that a release may ship as either.
dictionaries=()
if [[ "${1:-}" == test ]]; then
    mapfile -t dictionaries < <(awk '!/^#/ && NF == 3 { print $3 }' "$(dirname "$0")/../src/unicode/pagechoice/tables/letter_pair_sources.txt" | sort -u)
fi

packages=("${build_packages[@]}")
lean_packages=()
if [[ "${1:-}" == test ]]; then
    packages+=("${test_packages[@]}")
    lean_packages+=("${lean_test_packages[@]}")
fi

sudo=()
if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null; then sudo=(sudo); fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
missing_lean=()
for package in "${lean_packages[@]}"; do
    installed "$package" || missing_lean+=("$package")
done
updated=
for choice in "${dictionaries[@]}"; do
    IFS='|' read -r -a names <<<"$choice"
    found=
    for name in "${names[@]}"; do installed "$name" && found=1; done
    [[ -n $found ]] && continue
    if [[ ${#names[@]} -eq 1 ]]; then
        missing+=("${names[0]}")
        continue
    fi
    # The first of them that this release has.
    if [[ -z $updated ]]; then
        "${sudo[@]}" apt-get update -q >/dev/null 2>&1 || true
        updated=1
    fi
    pick=${names[0]}
    for name in "${names[@]}"; do
        if apt-cache policy "$name" 2>/dev/null | grep -q 'Candidate: [^(]'; then pick=$name; break; fi
    done
    missing+=("$pick")
done
[[ ${#missing[@]} -eq 0 && ${#missing_lean[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 && ${#sudo[@]} -eq 0 ]]; then
    echo "setup: run as root or install sudo to add: ${missing[*]} ${missing_lean[*]}" >&2
    exit 1
fi
echo "setup: installing ${missing[*]} ${missing_lean[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
if [[ ${#missing[@]} -gt 0 ]]; then "${sudo[@]}" apt-get install -y -q "${missing[@]}"; fi
if [[ ${#missing_lean[@]} -gt 0 ]]; then
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
fi
