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
source "$scripts/desktop_session.sh"
require_tools
enter_session "$0" "$@"
work=$XDG_RUNTIME_DIR
trap 'kill ${xvfb:-} ${app:-} ${drag_source:-} 2>/dev/null; rm -rf "$work"' EXIT
start_display
wait_for_accessibility_bus || exit 1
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
# The hidden notification that tells each file's outcome, silent until then.
expect "notification |  | "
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
drag_onto_status "$source" "$work/Film.srt" || exit 1
wait "$listener"
for announced in "label | Analyzing file..." "label | Processing file..." \
    "label | File Film.de_DE.srt is now ready for upload." "image | Done" \
    "notification | File Film.de_DE.srt is now ready for upload."; do
    grep -qxF -- "$announced" "$work/events" || { echo "not announced: $announced"; failed=1; }
done
if [[ $failed != 0 ]]; then
    echo "announced were:"
    cat "$work/events"
    exit 1
fi
echo "accessibility tree and announcements as expected"
