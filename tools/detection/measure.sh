#!/usr/bin/env bash
# Measures the choice of legacy page on the real-text set (tests/data/texts)
# in the five situations, and uchardet on the same files, as one Markdown
# table. Needs the uchardet command (Debian package uchardet).
#
#   tools/detection/measure.sh [--record]
#
# With --record the table is also appended, dated, to docs/measurements.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
record=
if [[ ${1:-} == --record ]]; then record=1; fi
command -v uchardet >/dev/null || { echo "needs uchardet (apt-get install uchardet)" >&2; exit 1; }
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build --target ondrel_evaluate_detection >/dev/null
cases=$(mktemp -d)
table=$(mktemp)
trap 'rm -rf "$cases" "$table"' EXIT
build/tests/ondrel_evaluate_detection --cases "$cases" >/dev/null
mkdir "$cases/cues" "$cases/subtitles"
mv "$cases"/*.cue* "$cases/cues/"
mv "$cases"/*.subtitle* "$cases/subtitles/"
score() { python3 tools/detection/uchardet_score.py "$cases" | awk -v d="$1" '$1 == d { print $2 }'; }
{
    echo "| situation | short cues | subtitles | all |"
    echo "|---|---|---|---|"
    build/tests/ondrel_evaluate_detection --markdown
    cue=$(score cues)
    subtitle=$(score subtitles)
    python3 - "$cue" "$subtitle" <<'PY'
import sys
(cr, ct), (sr, st) = (tuple(map(int, a.split("/"))) for a in sys.argv[1:3])
print(f"| uchardet 0.0.7, any situation | {cr}/{ct} | {sr}/{st} | {cr + sr}/{ct + st} ({100 * (cr + sr) / (ct + st):.1f}%) |")
PY
} | tee "$table"
if [[ -n $record ]]; then
    bash tools/record_measurement.sh "tools/detection/measure.sh, the real-text set ($(ls tests/data/texts/*.txt | wc -l) languages)" build "$table"
fi
