# Sourced by the session tests that run the built program under Xvfb with a
# D-Bus session and an AT-SPI bus of their own. Kill what the functions start
# with `kill $xvfb $drag_source`.

# Exits with 77 (skipped), saying why, unless Xvfb, D-Bus, AT-SPI, xdotool,
# pyatspi and each further TOOL (a command or a path) are there.
#   require_tools [TOOL...]
require_tools() {
    for tool in Xvfb dbus-run-session dbus-send xdotool /usr/libexec/at-spi-bus-launcher "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }
}

# Runs the calling script again inside a D-Bus session of its own, whose
# runtime folder (XDG_RUNTIME_DIR) is a new one, for the script to use and
# remove. The AT-SPI bus puts its socket there: in the shared ~/.cache the
# buses of sessions run side by side take each other's place.
#   enter_session "$0" "$@"
enter_session() {
    [[ -n "${ONDREL_IN_SESSION:-}" ]] && return 0
    export ONDREL_IN_SESSION=1
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    exec dbus-run-session -- "$@"
}

# An X server on a free display of its own; sets DISPLAY and xvfb.
start_display() {
    local display=:$((100 + RANDOM % 800))
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
}

# The accessibility bus is started on demand by the session bus; a program
# that comes once it answers finds the bus at its start.
wait_for_accessibility_bus() {
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the accessibility bus did not start"
    return 1
}

# The visible window of the process PID, or of Ondrel's window program when
# no PID is given (its WM_CLASS instance name); empty when none comes within
# 5 s. Titles would not do: xdotool matches --name without letter case, so
# "^Ondrel " also finds "ondrel drag source".
#   find_window [PID]
find_window() {
    local found
    for _ in $(seq 50); do
        if [[ -n "${1:-}" ]]; then
            found=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
        else
            found=$(xdotool search --onlyvisible --classname '^ondrel-window$' 2>/dev/null | head -n 1)
        fi
        [[ -n "$found" ]] && break
        sleep 0.1
    done
    echo "$found"
}

# A real drag of the FILEs from another program (DRAG_SOURCE) onto the status
# text of Ondrel's window; sets drag_source.
#   drag_onto_status DRAG_SOURCE FILE...
drag_onto_status() {
    local source=$1
    shift
    "$source" "$@" >/dev/null 2>&1 &
    drag_source=$!
    local window ondrel X Y
    window=$(find_window "$drag_source")
    ondrel=$(find_window)
    if [[ -z "$window" || -z "$ondrel" ]]; then
        echo "no window of the drag source (${window:-none}) or of Ondrel (${ondrel:-none})"
        return 1
    fi
    xdotool windowmove --sync "$window" 600 500
    eval "$(xdotool getwindowgeometry --shell "$ondrel")"
    xdotool mousemove --sync 660 560 mousedown 1
    for step in $(seq 1 20); do
        xdotool mousemove --sync $((660 + (X + 229 - 660) * step / 20)) $((560 + (Y + 100 - 560) * step / 20))
        sleep 0.02
    done
    sleep 0.3
    xdotool mouseup 1
}
