#!/usr/bin/env bash
# The window and a drop as a screen reader user hears them: Orca itself,
# with speech-dispatcher and its dummy output module, under Xvfb with a D-Bus
# session and AT-SPI bus of their own. Once the window shows, its idle text
# and report are spoken, once. Two files are then dragged onto the window
# from another program, which stays the active window as after a drop from
# a file manager; each file's outcome must reach the speech module, in order,
# the first one's report right after it (the second file, no subtitle, has
# no report of its own), and the steps between ("Analyzing file...") must
# not be spoken. Tabbed to, the status picture says the status and the
# report.
#   screen_reader_session.sh PROGRAM DRAG_SOURCE SCRIPT_FOLDER
# Exit 77 (skipped) when Xvfb, D-Bus, AT-SPI, xdotool, pyatspi, Orca or
# speech-dispatcher is missing.
set -uo pipefail
program=$1
source=$2
scripts=$3
dummy_module=/usr/lib/speech-dispatcher-modules/sd_dummy
source "$scripts/desktop_session.sh"
require_tools orca speech-dispatcher "$dummy_module"
enter_session "$0" "$@"
work=$XDG_RUNTIME_DIR
trap 'kill ${xvfb:-} ${app:-} ${drag_source:-} ${orca:-} ${speech:-} 2>/dev/null; rm -rf "$work"' EXIT
# Orca's settings, speech-dispatcher's socket and libao's choice of driver
# live in the test's own folders.
mkdir -p "$work/home" "$work/speech" "$work/orca"
export HOME=$work/home
echo "default_driver=null" >"$HOME/.libao"
start_display
wait_for_accessibility_bus || exit 1

# The dummy module "speaks" into the null audio driver; the server's log at
# its most detailed level holds each text that it sends to the module.
cat >"$work/speech/speechd.conf" <<'CONF'
LogLevel 5
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
speech-dispatcher --run-single --config-dir "$work/speech" --log-dir "$work/speech" --timeout 0 \
    --module-dir "$(dirname "$dummy_module")" >/dev/null 2>&1 &
speech=$!
spoken() {
    grep -o 'Command sent to output module: |<speak>.*</speak>' "$work/speech/speech-dispatcher.log" 2>/dev/null |
        sed 's/^[^|]*|//; s/<[^>]*>//g'
}
# Waits up to 60 s for a line that Orca had spoken.
wait_until_spoken() {
    for _ in $(seq 600); do
        spoken | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
failed=0
report() {
    echo "spoken were:"
    spoken
    echo "Orca's speech, as it logged it:"
    grep -o "SPEECH OUTPUT: .*" "$work/orca/debug.log"
    exit 1
}

/usr/bin/python3 "$scripts/run_orca.py" "$work/orca" "$work/orca/debug.log" >"$work/orca/out" 2>&1 &
orca=$!
wait_until_spoken "Screen reader on." || { echo "Orca did not start:"; cat "$work/orca/out"; report; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 "$program" >/dev/null 2>&1 &
app=$!
# Once its tree can be read, the program is on the bus that Orca listens to.
/usr/bin/python3 "$scripts/atspi_dump.py" Ondrel >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
# Orca reads "..." out as words.
idle="Drag subtitle files here"
for text in "$idle" "(No file loaded)"; do
    wait_until_spoken "$text" || { echo "not spoken once the window showed: $text"; report; }
done

printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xfc\xdfe\r\n' >"$work/Film.srt"
printf 'not subtitles\n' >"$work/notes.txt"
drag_onto_status "$source" "$work/Film.srt" "$work/notes.txt" || report
# Orca 43 says "notification" before each; later ones may say it apart.
outcomes=("File Film.de_DE.srt is now ready for upload." "Not a valid .srt subtitle file.")
wait_until_spoken "${outcomes[1]}" || { echo "not spoken: ${outcomes[1]}"; report; }
film_report='Converted file to UTF-8, removed Byte Order Mark, and added "de_DE" language code to filename.'
# In the order of the files, each once, the first with its report.
heard=$(spoken | grep -oF -e "${outcomes[0]}" -e "${outcomes[1]}" -e "$film_report")
expected=$(printf '%s\n' "${outcomes[0]}" "$film_report" "${outcomes[1]}")
[[ "$heard" == "$expected" ]] || { echo "outcomes and report heard out of order or more than once"; failed=1; }
idle_heard=$(spoken | grep -cF "$idle")
[[ $idle_heard == 1 ]] || { echo "the idle text was spoken $idle_heard times"; failed=1; }
for step in "Analyzing file" "Processing file"; do
    if spoken | grep -qF "$step"; then
        echo "spoken though only a step: $step"
        failed=1
    fi
done
[[ $failed == 0 ]] || report

# Tabbed to, the status picture says the status and then the report, as
# they stand on screen: the rejected file's outcome, or the idle text once
# the look has reverted, and the first file's report.
xdotool windowfocus --sync "$(find_window)"
sleep 0.5
said_before=$(spoken | wc -l)
for _ in 1 2 3 4; do
    xdotool key Tab
    sleep 0.3
done
# Orca 43 says the description on a line of its own, Orca 48 in the same
# utterance after the role.
for _ in $(seq 100); do
    spoken | tail -n +$((said_before + 1)) | grep -A1 " image" | grep -qF "$film_report" && break
    sleep 0.1
done
on_focus=$(spoken | tail -n +$((said_before + 1)) | grep -A1 " image")
if ! grep -qE "^(Not a valid .srt subtitle file|Drag subtitle files here)" <<<"$on_focus" ||
    [[ "$(tail -n 1 <<<"$on_focus")" != *"$film_report" ]]; then
    echo "the status picture, focused, did not say the status and the report"
    report
fi
echo "Orca spoke the idle text, each outcome of the drop and the report, and the status picture's:"
spoken | grep -F -e "$idle" -e "(No file loaded)" -e "${outcomes[0]}" -e "${outcomes[1]}" -e "$film_report"
