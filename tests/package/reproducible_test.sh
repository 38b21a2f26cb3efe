#!/usr/bin/env bash
# Two builds of the Debian packages from the same source, in folders of
# other names and depths, one after the other, under other umasks and time
# zones, give bit-identical .debs (and debug symbol packages). Their times
# come from debian/changelog (SOURCE_DATE_EPOCH), their paths are mapped
# away (-ffile-prefix-map), their modes set by dh. Built without tests.
#   reproducible_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/debian_build_setup.sh"

# The source as it is now, committed or not, without build folders: taken
# once, so that both builds start from the same.
snapshot=$work/source
take_source "$snapshot"
# Unpacked under the build's umask, as a packager's own unpacking would be;
# the times are the source's own, as from one tarball.
copy_source() {
    mkdir -p "$1"
    (cd "$snapshot" && tar -cf - .) | tar --no-same-permissions -xf - -C "$1"
}

build() {  # FOLDER UMASK TZ
    local tree=$1/ondrel-$upstream
    (
        umask "$2"
        copy_source "$tree"
        cd "$tree" &&
            TZ=$3 DEB_BUILD_OPTIONS="nocheck parallel=3" dpkg-buildpackage -us -uc -b --build-profiles=nocheck >"$1/build.log" 2>&1
    ) || { tail -40 "$1/build.log"; fail "the build in $1 failed"; return 1; }
}

build "$work/a" 022 UTC || exit 1
build "$work/second/build/of/ondrel" 077 Pacific/Kiritimati || exit 1

first=$(cd "$work/a" && ls -- *.deb *.ddeb 2>/dev/null | sort)
second=$(cd "$work/second/build/of/ondrel" && ls -- *.deb *.ddeb 2>/dev/null | sort)
[[ -n $first ]] || fail "no packages built"
[[ $first == "$second" ]] || fail "other packages: $first / $second"
for package in $first; do
    a=$work/a/$package
    b=$work/second/build/of/ondrel/$package
    sum_a=$(sha256sum <"$a" | cut -d' ' -f1)
    sum_b=$(sha256sum <"$b" | cut -d' ' -f1)
    if [[ $sum_a == "$sum_b" ]]; then
        echo "same: $package $sum_a"
        continue
    fi
    fail "$package differs"
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$a" "$b" | head -60
    else
        diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") | head -20
        mkdir -p "$work/xa" "$work/xb"
        dpkg-deb -R "$a" "$work/xa/$package" && dpkg-deb -R "$b" "$work/xb/$package" &&
            diff -r "$work/xa/$package" "$work/xb/$package" | head -20
    fi
done
[[ $failed == 0 ]] && echo "the two builds are identical"
exit $failed
