#!/usr/bin/env bash
# An installation into a DESTDIR, run as a user would run it: the command
# line on a temporary file, --help, --version, --window FILE on the offscreen
# platform until the output exists, and window mode without a display. The
# desktop entry, the metainfo and the manual page pass their validators.
#   install_test.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'kill ${window:-} ${xserver:-} 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
root=$work/root
ondrel=$root/usr/bin/ondrel
files=(usr/bin/ondrel usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/256x256/apps/$id.png)
# The manual page as it is: a package's dh compresses it; dh also installs
# the changelog and copyright, which an installation of its own leaves out.
files+=(usr/share/man/man1/ondrel.1)
for file in usr/share/doc/ondrel/copyright usr/share/doc/ondrel/changelog.gz; do
    [[ ! -e $root/$file ]] || fail "installed, though dh installs it: $file"
done
for file in "${files[@]}"; do
    [[ -f $root/$file ]] || fail "not installed: $file"
done
[[ -x $root/usr/libexec/ondrel/ondrel-window ]] || fail "window program not installed"


printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
LC_ALL=en_US.UTF-8 "$ondrel" "$work/Film.srt" /lang=en_US >"$work/out" 2>&1 || fail "command line exit $?"
[[ ! -s $work/out ]] || fail "command line printed: $(cat "$work/out")"
[[ $(od -An -tx1 "$work/Film.en_US.srt" | tr -d ' \n') == 310d0a30303a30303a30312c303030202d2d3e2030303a30303a30322c3030300d0a4772c3bcc39f650d0a ]] ||
    fail "command line output differs"

[[ $("$ondrel" --version) == "ondrel 1.0.0.20" ]] || fail "--version: $("$ondrel" --version)"
"$ondrel" --help | grep -q -- "--window" || fail "--help lacks --window"

cp "$work/Film.srt" "$work/Second.srt"
# The installed window program, found beside the installed one: `ondrel`
# becomes it, in the same process.
(cd "$work" && exec env QT_QPA_PLATFORM=offscreen LC_ALL=en_US.UTF-8 "$ondrel" --window Second.srt >/dev/null 2>&1) &
window=$!
for _ in $(seq 100); do [[ -s $work/Second.de_DE.srt ]] && break; sleep 0.1; done
[[ -s $work/Second.de_DE.srt ]] || fail "--window FILE wrote no output"
[[ $(readlink "/proc/$window/exe") == "$root/usr/libexec/ondrel/ondrel-window" ]] ||
    fail "the window runs as $(readlink "/proc/$window/exe")"
kill $window 2>/dev/null

# Neither Qt nor ICU for the command line: a static one loads no library
# at all, a shared one neither of them.
if readelf -l "$ondrel" | grep -q INTERP; then
    libs=$(LD_DEBUG=libs LC_ALL=en_US.UTF-8 "$ondrel" "$work/Film.srt" 2>&1)
    grep -q "calling init" <<<"$libs" || fail "LD_DEBUG gave nothing"
    grep -qE "libQt6|libicu" <<<"$libs" && fail "the command line loads Qt or ICU"
else
    readelf -d "$ondrel" | grep -q NEEDED && fail "a command line without a loader names libraries"
fi

# No window program: one line and status 1.
mkdir -p "$work/bare/bin" && cp "$ondrel" "$work/bare/bin/"
missing=$(QT_QPA_PLATFORM=offscreen "$work/bare/bin/ondrel" 2>&1)
status=$?
[[ $status == 1 && $missing == "ondrel: the window is not installed; to get it: apt install ondrel-gui" ]] ||
    fail "without the window program: exit $status, $missing"

headless=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ondrel" 2>&1)
status=$?
[[ $status == 1 ]] || fail "without a display: exit $status"
[[ $headless == "ondrel: cannot open a display for the window"* && $(wc -l <<<"$headless") == 1 ]] ||
    fail "without a display: $headless"

# Opening a subtitle must never convert it: no file type is claimed.
grep -q '^MimeType=' "$root/usr/share/applications/$id.desktop" && fail "the desktop entry claims a file type"
grep -q '<mediatype>' "$root/usr/share/metainfo/$id.metainfo.xml" && fail "the metainfo claims a file type"
# The desktop entry's StartupWMClass is the class of the window as shown
# on an X server, so that docks match the two.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xserver=$!
    for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
    display=:$(cat "$work/display")
    DISPLAY=$display LC_ALL=en_US.UTF-8 "$ondrel" --window >/dev/null 2>&1 &
    window=$!
    class=
    for _ in $(seq 100); do
        for shown in $(DISPLAY=$display xdotool search --pid $window 2>/dev/null); do
            class=$(DISPLAY=$display xprop -id "$shown" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
            [[ -n $class ]] && break 2
        done
        sleep 0.1
    done
    kill $window $xserver 2>/dev/null
    wait $window $xserver 2>/dev/null
    startup=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
    [[ -n $class && $class == "$startup" ]] || fail "the window's WM_CLASS class is '$class', StartupWMClass '$startup'"
fi

if command -v desktop-file-validate >/dev/null; then
    result=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1)
    [[ -z $result ]] || fail "desktop-file-validate: $result"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as" 2>&1 ||
        fail "appstreamcli: $(cat "$work/as")"
    grep -qE '^[EW]:' "$work/as" && fail "appstreamcli: $(cat "$work/as")"
fi
if command -v groff >/dev/null; then
    result=$(zcat -f "$root/$man" | groff -man -ww -z 2>&1)
    [[ -z $result ]] || fail "groff: $result"
fi
[[ $failed == 0 ]] && echo "installation as expected"
exit $failed
