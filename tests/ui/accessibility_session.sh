#!/usr/bin/env bash
# The window as a screen reader sees it: the built program under Xvfb with
# its own D-Bus session and AT-SPI bus, its tree dumped over AT-SPI and
# compared line by line with what a user of a screen reader must be told.
# The idle text must be announced once the window shows. Then a file is
# dragged onto the window from another program, and the status changes must
# be announced.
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
idle="Drag subtitle files here..."
/usr/bin/python3 "$scripts/atspi_events.py" Ondrel 20 "$idle" >"$work/start" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q listening "$work/start" && break; sleep 0.1; done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 "$program" >/dev/null 2>&1 &
app=$!
/usr/bin/python3 "$scripts/atspi_dump.py" Ondrel >"$work/tree" 2>"$work/err" || { cat "$work/err"; exit 1; }
wait "$listener"

failed=0
expect() {
    if ! grep -qxF -- "$1" <(sed 's/^ *//' "$work/tree"); then
        echo "missing: $1"
        failed=1
    fi
}
lang_code_tip="Select or enter the language code you want to be added to the filename in order to comply \
Facebook's standards for .srt files. If you select \"(None)\", the input file will ALWAYS be overwritten \
immediately without changing the filename."
expect "frame | Ondrel |  | "
# The status picture and the status text are one object: named by the
# status, described by the report. The text's own label is not met again.
expect "image | Drag subtitle files here... |  | (No file loaded)"
if grep -qF "label | Drag subtitle files here..." "$work/tree"; then
    echo "the status text is a second object"
    failed=1
fi
expect "label | (No file loaded) |  | "
expect "push button | About |  | "
expect "push button | Exit |  | "
expect "combo box | de_DE | Add language code: | $lang_code_tip"
expect "text | Language code |  | "
expect "check box | Make window stay always on top |  | Check this box to make Ondrel's window stay always on top."
# The hidden notification that speaks: the idle text once the window shows,
# then each file's outcome.
if ! sed 's/^ *//' "$work/tree" | grep -q "^notification | "; then
    echo "missing: the notification"
    failed=1
fi
if [[ $failed != 0 ]]; then
    echo "the tree was:"
    cat "$work/tree"
    exit 1
fi
# Shown as a notification, or (Qt 6.8 and later) announced politely: the
# status, then the report.
announced() {
    grep -qxF -e "shown | notification | $1 | $2" -e "announced | notification | polite | $1 $2" "$3"
}
if ! announced "$idle" "(No file loaded)" "$work/start"; then
    echo "the idle text was not announced once the window showed; announced were:"
    cat "$work/start"
    exit 1
fi

# A real drag from another program onto the status text, heard as a screen
# reader hears it.
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
ready="File Film.de_DE.srt is now ready for upload."
report="Converted file to UTF-8, removed Byte Order Mark, and added \"de_DE\" language code to filename."
/usr/bin/python3 "$scripts/atspi_events.py" Ondrel 40 "$ready" >"$work/events" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q listening "$work/events" && break; sleep 0.1; done
drag_onto_status "$source" "$work/Film.srt" || exit 1
wait "$listener"
for announced in "name | image | Analyzing file..." "name | image | Processing file..." \
    "name | image | $ready" "description | image | $report"; do
    grep -qxF -- "$announced" "$work/events" || { echo "not announced: $announced"; failed=1; }
done
announced "$ready" "$report" "$work/events" || { echo "not announced: $ready $report"; failed=1; }
if [[ $failed != 0 ]]; then
    echo "announced were:"
    cat "$work/events"
    exit 1
fi
echo "accessibility tree and announcements as expected"
