#!/usr/bin/env bash
# Counts the letter-pair table again from the hunspell word lists and ICU of
# this machine, and writes it into the tree with the versions of the
# packages it was counted from:
#
#   tools/tables/remake.sh [--check] [BUILD_DIR]
#
# BUILD_DIR is a configured build folder (default: build); the generator is
# built there. With --check nothing is written: the table is counted into a
# scratch file and compared with the tree's, and the script exits 77 (a
# skip) where this machine's packages are not the ones the table names.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=
if [[ ${1:-} == --check ]]; then check=1; shift; fi
build=${1:-$root/build}
tables=$root/src/unicode/pagechoice/tables
sources=$tables/letter_pair_sources.txt
table=$tables/LetterPairData.inc
versions=$tables/LetterPairData.versions
dictionaries=${ONDREL_DICTIONARY_DIR:-/usr/share/hunspell}

# ICU, then each dictionary package that is installed ("a|b": either).
current_versions() {
    echo "# Packages the letter-pair table was counted from (tools/tables/remake.sh)."
    dpkg-query -W -f='${Package} ${Version}\n' 'libicu[0-9]*' 2>/dev/null | grep -v -- '-dev ' | sort
    awk '!/^#/ && NF == 3 { print $3 }' "$sources" | sort -u | while IFS='|' read -r -a names; do
        for name in "${names[@]}"; do
            { dpkg-query -W -f='${Status} ${Package} ${Version}\n' "$name" 2>/dev/null || true; } |
                awk '$3 == "installed" { print $4, $5 }'
        done
    done
}

if [[ -n $check ]] && ! diff -q <(current_versions) "$versions" >/dev/null; then
    echo "remake: this machine's packages are not those of $versions; not compared"
    diff <(current_versions) "$versions" || true
    exit 77
fi
cmake --build "$build" --target ondrel_make_letter_pairs >/dev/null
generator=$(find "$build" -name ondrel_make_letter_pairs -type f -perm -u+x | head -n 1)
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
"$generator" "$sources" "$dictionaries" "$scratch"
if [[ -n $check ]]; then
    if cmp -s "$scratch" "$table"; then
        echo "remake: the table is counted again byte for byte"
        exit 0
    fi
    echo "remake: $table differs from what the word lists give" >&2
    diff "$scratch" "$table" | head -n 20 >&2
    exit 1
fi
install -m 644 "$scratch" "$table"
current_versions >"$versions"
echo "remake: wrote $table and $versions"
