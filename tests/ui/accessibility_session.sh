#!/usr/bin/env bash
# The window as a screen reader sees it: the built program under Xvfb with
# its own D-Bus session and AT-SPI bus, its tree dumped over AT-SPI and
# compared line by line with what a user of a screen reader must be told.
#   accessibility_session.sh PROGRAM DUMP_SCRIPT
# Exit 77 (skipped) when Xvfb, D-Bus, AT-SPI or pyatspi is missing.
set -uo pipefail
program=$1
dump=$2
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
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
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 "$program" >/dev/null 2>&1 &
app=$!
/usr/bin/python3 "$dump" Ondrel >"$work/tree" 2>"$work/err" || { cat "$work/err"; exit 1; }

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
echo "accessibility tree as expected"
