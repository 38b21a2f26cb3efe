#!/usr/bin/env bash
# The window as a screen reader sees it: the built program under Xvfb with
# its own D-Bus session and AT-SPI bus, its tree dumped over AT-SPI and
# compared line by line with what a user of a screen reader must be told.
# Then a file is dragged onto the window from another program, and the
# status changes must be announced.
#   accessibility_session.sh PROGRAM DRAG_SOURCE SCRIPT_FOLDER
# Exit 77 (skipped) when Xvfb, D-Bus, AT-SPI, xdotool or pyatspi is missing.
set -uo pipefail
program=$1
source=$2
scripts=$3
for tool in Xvfb dbus-run-session dbus-send xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }

if [[ -z "${ONDREL_IN_SESSION:-}" ]]; then
    export ONDREL_IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
work=$(mktemp -d)
trap 'kill $xvfb ${app:-} 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
# The accessibility bus is started on demand by the session bus; the program
# comes once it answers, so that it finds the bus at its start.
bus_ready=0
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        bus_ready=1
        break
    fi
    sleep 0.1
done
[[ $bus_ready == 1 ]] || { echo "the accessibility bus did not start"; exit 1; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 "$program" >/dev/null 2>&1 &
app=$!
/usr/bin/python3 "$scripts/atspi_dump.py" Ondrel >"$work/tree" 2>"$work/err" || { cat "$work/err"; exit 1; }

failed=0
expect() {
    if ! grep -qxF -- "$1" <(sed 's/^ *//' "$work/tree"); then
        echo "missing: $1"
        failed=1
    fi
}
expect "frame | Ondrel | "
expect "label | Drag subtitle files here... | "
expect "image | Ready | "
expect "push button | About | "
expect "push button | Exit | "
expect "combo box | de_DE | Add language code:"
expect "text | Language code | "
expect "check box | Make window stay always on top | "
if [[ $failed != 0 ]]; then
    echo "the tree was:"
    cat "$work/tree"
    exit 1
fi

# A real drag from another program onto the status text, heard as a screen
# reader hears it.
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
/usr/bin/python3 "$scripts/atspi_events.py" Ondrel 40 >"$work/events" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q listening "$work/events" && break; sleep 0.1; done
"$source" "$work/Film.srt" >/dev/null 2>&1 &
for _ in $(seq 50); do xdotool search --name "ondrel drag source" >/dev/null 2>&1 && break; sleep 0.1; done
window=$(xdotool search --name "ondrel drag source" | head -n 1)
xdotool windowmove --sync "$window" 600 500
ondrel=$(xdotool search --name "^Ondrel " | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$ondrel")"
xdotool mousemove --sync 660 560 mousedown 1
for step in $(seq 1 20); do
    xdotool mousemove --sync $((660 + (X + 229 - 660) * step / 20)) $((560 + (Y + 100 - 560) * step / 20))
    sleep 0.02
done
sleep 0.3
xdotool mouseup 1
wait "$listener"
for announced in "label | Analyzing file..." "label | Processing file..." \
    "label | File Film.de_DE.srt is now ready for upload." "image | Done"; do
    grep -qxF -- "$announced" "$work/events" || { echo "not announced: $announced"; failed=1; }
done
if [[ $failed != 0 ]]; then
    echo "announced were:"
    cat "$work/events"
    exit 1
fi
echo "accessibility tree and announcements as expected"
