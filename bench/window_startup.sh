#!/usr/bin/env bash
# Time from start to the window being mapped: ondrel without arguments, side
# by side with a minimal Qt Widgets window of the same size, empty and with
# one line of text, in alternating runs on a private X server. Prints the
# medians and the ratios. The empty window reads no fonts and starts no
# accessibility bridge before it is mapped; any window with text does both,
# so the second ratio is what the window's own start-up adds.
#
#   bench/window_startup.sh [--record] [--events] [BUILD_DIR] [RUNS]
#
# With --record the results are also appended, dated, to docs/measurements.md.
# With --events a window is seen mapped from the X server's events
# (bench/map_watch.c) rather than by polling with xdotool, which starts
# processes and asks the X server all through the time measured: every time
# is then shorter by the poll's latency, which the ratios no longer hide.
#
# Builds the minimal window in BUILD_DIR (target ondrel_minimal_window, and
# ondrel_map_watch for --events). Needs xvfb, xdotool and qt6-base-dev
# (libxcb1-dev for --events); uses openbox when it is installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
record=
events=
while [[ ${1:-} == --* ]]; do
    case $1 in
        --record) record=1 ;;
        --events) events=1 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-30}
ondrel="$build/ondrel"
[[ -x $ondrel ]] || { echo "no $ondrel: build the project first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" --target ondrel_minimal_window >/dev/null
minimal=$build/bench/minimal_window
seen="polling xdotool"
if [[ -n $events ]]; then
    cmake --build "$build" --target ondrel_map_watch >/dev/null
    watch=$build/bench/map_watch
    seen="X events"
fi

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" display
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
    manager=openbox
else
    manager=none
fi

# xdotool's own --sync polls twice a second, too coarse here; this polls
# the same search as fast as xdotool starts.
wait_mapped() {
    local title=$1
    for _ in $(seq 5000); do
        xdotool search --onlyvisible --name "^${title//./\\.}\$" >/dev/null 2>&1 && return 0
    done
    return 1
}

# One start: microseconds from launch to mapped.
time_start() {
    local title=$1
    shift
    local t0 t1 pid ready seen_fd watcher
    if [[ -n $events ]]; then
        coproc WATCH { exec "$watch" "$title"; }
        # A copy: bash drops the coprocess's own once it has ended.
        exec {seen_fd}<&"${WATCH[0]}"
        watcher=$WATCH_PID
        read -r -t 20 ready <&"$seen_fd" || { echo "map_watch did not start" >&2; exit 1; }
    fi
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    if [[ -n $events ]]; then
        read -r -t 20 t1 <&"$seen_fd" || { kill "$pid"; echo "never mapped: $*" >&2; exit 1; }
        exec {seen_fd}<&-
        wait "$watcher" 2>/dev/null || true
    else
        wait_mapped "$title" || { kill "$pid"; echo "never mapped: $*" >&2; exit 1; }
        t1=$(date +%s%N)
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((t1 - t0) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

# Warm the caches (fonts, libraries) before counting.
time_start "Ondrel 1.0.0.20" "$ondrel" >/dev/null
time_start "minimal window" "$minimal" "minimal window" >/dev/null
time_start "minimal text window" "$minimal" "minimal text window" "Drag subtitle files here..." >/dev/null

: >"$work/ondrel.us"
: >"$work/minimal.us"
: >"$work/text.us"
for _ in $(seq "$runs"); do
    time_start "Ondrel 1.0.0.20" "$ondrel" >>"$work/ondrel.us"
    time_start "minimal window" "$minimal" "minimal window" >>"$work/minimal.us"
    time_start "minimal text window" "$minimal" "minimal text window" "Drag subtitle files here..." >>"$work/text.us"
done

ondrel_ms=$(median <"$work/ondrel.us")
minimal_ms=$(median <"$work/minimal.us")
text_ms=$(median <"$work/text.us")
{
    echo "runs: $runs each, alternating; window manager: $manager; mapped seen by $seen"
    echo "ondrel:              median $ondrel_ms ms to mapped"
    echo "minimal window:      median $minimal_ms ms to mapped"
    echo "minimal, with text:  median $text_ms ms to mapped"
    awk -v a="$ondrel_ms" -v b="$minimal_ms" 'BEGIN { printf "ratio:               %.2f (target <= 1.30)\n", a / b }'
    awk -v a="$ondrel_ms" -v b="$text_ms" 'BEGIN { printf "ratio to text:       %.2f\n", a / b }'
} | tee "$work/results"
if [[ -n $record ]]; then
    bash "$here/../tools/record_measurement.sh" "bench/window_startup.sh${events:+ --events}, $runs runs" "$build" "$work/results"
fi
