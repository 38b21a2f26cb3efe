#!/usr/bin/env bash
# The Debian source package built as a packager builds it (dpkg-buildpackage
# -us -uc, source and binaries, without running the tests): the command line
# package needs no library beyond glibc and libstdc++, and says
# how to get the window, the window's package holds the rest, dh's changelog and copyright are the ones
# installed, and lintian --pedantic finds no error or warning on the .dsc,
# the .changes and the .debs.
#   debian_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/debian_build_setup.sh"
tree=$work/ondrel-$upstream
take_source "$tree"
# The upstream tarball: the same tree without debian/.
tar -C "$work" --exclude="ondrel-$upstream/debian" -cJf "$work/ondrel_$upstream.orig.tar.xz" "ondrel-$upstream"
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=3" dpkg-buildpackage -us -uc --build-profiles=nocheck \
    >"$work/build.log" 2>&1) || { tail -40 "$work/build.log"; echo "FAIL: dpkg-buildpackage"; exit 1; }

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
cli=$work/ondrel_${version}_$arch.deb
gui=$work/ondrel-gui_${version}_$arch.deb
for file in "$cli" "$gui" "$work/ondrel_$version.dsc" "$work/ondrel_${version}_$arch.changes"; do
    [[ -f $file ]] || { fail "not built: ${file##*/}"; exit 1; }
done

# The command line: no Qt, no fonts, no window. Linked as Debian links its
# programs, to the shared glibc and libstdc++, with the Depends that
# dpkg-shlibdeps gives and no Built-Using.
depends=$(dpkg-deb -f "$cli" Depends)
built_using=$(dpkg-deb -f "$cli" Built-Using)
dpkg-deb -x "$cli" "$work/cli"
needed=$(readelf -d "$work/cli/usr/bin/ondrel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
for library in libc.so.6 libstdc++.so.6; do
    [[ " $needed" == *" $library "* ]] || fail "ondrel does not link the shared $library: $needed"
done
[[ $needed == *Qt* || $needed == *fontconfig* ]] && fail "ondrel links the window's libraries: $needed"
[[ $depends == *libc6* && $depends == *libstdc++6* && $depends != *qt* ]] || fail "ondrel Depends: $depends"
[[ -z $built_using ]] || fail "ondrel has Built-Using: $built_using"
cli_files=$(dpkg-deb -c "$cli" | awk '{print $6}')
for file in ./usr/bin/ondrel ./usr/share/man/man1/ondrel.1.gz ./usr/share/doc/ondrel/copyright \
    ./usr/share/doc/ondrel/changelog.Debian.gz; do
    grep -qxF "$file" <<<"$cli_files" || fail "not in ondrel: $file"
done
grep -E 'libexec|applications|metainfo|icons|/changelog\.gz$' <<<"$cli_files" && fail "ondrel holds the window's files"

# The window: its program and desktop files, the command line and the fonts.
depends=$(dpkg-deb -f "$gui" Depends)
for needed in "ondrel (= $version)" "fonts-liberation" libqt6widgets6; do
    [[ $depends == *"$needed"* ]] || fail "ondrel-gui Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$gui" Recommends) == *qt6-wayland* ]] || fail "ondrel-gui does not recommend qt6-wayland"
gui_files=$(dpkg-deb -c "$gui" | awk '{print $6}')
for file in ./usr/libexec/ondrel/ondrel-window ./usr/share/doc/ondrel-gui/copyright; do
    grep -qxF "$file" <<<"$gui_files" || fail "not in ondrel-gui: $file"
done
for pattern in '^\./usr/share/applications/.*\.desktop$' '^\./usr/share/metainfo/.*\.metainfo\.xml$' \
    '^\./usr/share/icons/hicolor/16x16/apps/' '^\./usr/share/icons/hicolor/256x256/apps/' \
    '^\./usr/share/icons/hicolor/scalable/apps/.*\.svg$'; do
    grep -qE "$pattern" <<<"$gui_files" || fail "nothing in ondrel-gui matches $pattern"
done
grep -qE '^\./usr/bin/' <<<"$gui_files" && fail "ondrel-gui holds a program of ondrel's"

# dh's changelog and copyright, not the upstream build's.
dpkg-deb -x "$cli" "$work/cli"
cmp -s "$work/cli/usr/share/doc/ondrel/copyright" "$tree/debian/copyright" || fail "ondrel's copyright is not debian/copyright"

# The command line alone.
missing=$("$work/cli/usr/bin/ondrel" 2>&1)
status=$?
[[ $status == 1 && $missing == "ondrel: the window is not installed; to get it: apt install ondrel-gui" ]] ||
    fail "ondrel without ondrel-gui: exit $status, $missing"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
report=$("$work/cli/usr/bin/ondrel" --report "$work/Film.srt" 2>&1)
status=$?
[[ $status == 0 && $report == *"Done: File Film.de_DE.srt is now ready for upload."* ]] ||
    fail "--report with ondrel alone: exit $status, $report"

if command -v lintian >/dev/null; then
    lintian --pedantic -E -I --no-tag-display-limit "$work/ondrel_${version}_$arch.changes" >"$work/lintian" 2>&1
    if grep -qE '^[EW]:' "$work/lintian"; then
        fail "lintian:"
        grep -E '^[EW]:' "$work/lintian"
    fi
    grep -E '^[IP]:' "$work/lintian" | sed 's/^/lintian note: /'
else
    echo "lintian not installed: not checked"
fi
[[ $failed == 0 ]] && echo "Debian packages as expected"
exit $failed
