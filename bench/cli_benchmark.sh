#!/usr/bin/env bash
# Times a command-line conversion side by side with iconv and cp, in one run,
# and prints the ratios. Needs hyperfine (Debian package) and GNU time.
#
#   bench/cli_benchmark.sh [runs]      (inputs go to $BENCH_DIR, default /tmp/ondrel-bench)
#
# Targets: on the 100 KB file at most 1.0x iconv; on the large files at most
# 0.5x iconv and 3x cp; peak memory at most 3x the input's size.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
dir=${BENCH_DIR:-/tmp/ondrel-bench}

for tool in hyperfine /usr/bin/time iconv; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine time)" >&2; exit 1; }
done
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target ondrel >/dev/null
ondrel=$PWD/build-release/ondrel
/usr/bin/python3 bench/make_inputs.py "$dir"

report=$(mktemp)
for name in small-1252 large-1252 large-utf8bom large-utf16le; do
    input=$dir/$name.srt
    # Outputs exist between runs for all three, so each replaces a file.
    hyperfine -N --warmup 2 --runs "$runs" --export-json "$dir/$name.json" \
        -n ondrel "$ondrel $input /lang=de_DE" \
        -n iconv "iconv -f CP1252 -t UTF-8 $input -o $dir/$name.iconv.out" \
        -n cp "cp $input $dir/$name.cp.out" >/dev/null
    peak=$(/usr/bin/time -f %M "$ondrel" "$input" /lang=de_DE 2>&1 >/dev/null | tail -1)
    echo "$name $(stat -c %s "$input") $peak $dir/$name.json" >>"$report"
done

/usr/bin/python3 - "$report" <<'PY'
import json, sys
print(f"{'input':<16}{'ondrel ms':>10}{'iconv ms':>10}{'cp ms':>8}{'/iconv':>8}{'/cp':>7}{'peak/size':>11}")
for line in open(sys.argv[1]):
    name, size, peak_kb, path = line.split()
    results = {r["command"]: r for r in json.load(open(path))["results"]}
    median = {k: v["median"] * 1000 for k, v in results.items()}
    print(f"{name:<16}{median['ondrel']:>10.1f}{median['iconv']:>10.1f}{median['cp']:>8.1f}"
          f"{median['ondrel'] / median['iconv']:>8.2f}{median['ondrel'] / median['cp']:>7.2f}"
          f"{int(peak_kb) * 1024 / int(size):>11.2f}")
PY
rm -f "$report"
