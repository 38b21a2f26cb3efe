#!/usr/bin/env bash
# The Debian package, made from the build folder as the README says: its
# name, file list and dependencies, the extracted program run on a file,
# and lintian without errors or warnings.
#   package_test.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
command -v dpkg-shlibdeps >/dev/null || { echo "skipped: dpkg-dev is missing"; exit 77; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$work/out/ondrel_1.0.0.20_amd64.deb
[[ -f $deb ]] || { fail "no $deb: $(ls "$work/out")"; exit 1; }

# Without dpkg-shlibdeps no package, and a message that names dpkg-dev:
# hidden behind /dev/null, which is not executable, in a mount namespace
# of our own (root only).
shlibdeps=$(command -v dpkg-shlibdeps)
if unshare -m true 2>/dev/null; then
    if (cd "$build" && unshare -m sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh "$shlibdeps" \
        cpack -G DEB -B "$work/none") >"$work/cpack-none.log" 2>&1; then
        fail "cpack without dpkg-shlibdeps succeeded"
    fi
    grep -q dpkg-dev "$work/cpack-none.log" || fail "cpack without dpkg-shlibdeps: $(cat "$work/cpack-none.log")"
    ls "$work"/none/*.deb >/dev/null 2>&1 && fail "cpack without dpkg-shlibdeps left a package"
else
    echo "no mount namespace here: cpack without dpkg-shlibdeps not checked"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in "fonts-liberation (>= 1:2) | fonts-liberation2" libc6 libqt6widgets6; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# Lines of the long description begin with one space: more shows them verbatim.
description=$(dpkg-deb -f "$deb" Description)
grep -q '^  ' <<<"$description" && fail "long description lines with two leading spaces: $description"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/ondrel ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man1/ondrel.1.gz \
    ./usr/share/doc/ondrel/copyright ./usr/share/doc/ondrel/changelog.gz; do
    grep -qxF "$file" <<<"$files" || fail "not in the package: $file"
done
grep -qxF ./usr/libexec/ondrel/ondrel-window <<<"$files" || fail "no window program in the package"

dpkg-deb -x "$deb" "$work/x"
for binary in "$work/x/usr/bin/ondrel" "$work/x/usr/libexec/ondrel/ondrel-window"; do
    file "$binary" | grep -q "not stripped" && fail "not stripped: $binary"
done
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
LC_ALL=en_US.UTF-8 "$work/x/usr/bin/ondrel" "$work/Film.srt" || fail "extracted program: exit $?"
[[ -s $work/Film.de_DE.srt ]] || fail "extracted program wrote nothing"
[[ $("$work/x/usr/bin/ondrel" --version) == "ondrel 1.0.0.20" ]] || fail "extracted --version"

if command -v lintian >/dev/null; then
    lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1
    if grep -qE '^[EW]:' "$work/lintian"; then
        fail "lintian:"
        cat "$work/lintian"
    fi
    grep -E '^[IP]:' "$work/lintian" | sed 's/^/lintian note: /'
else
    echo "lintian not installed: not checked"
fi
[[ $failed == 0 ]] && echo "package as expected"
exit $failed
