#!/usr/bin/env python3
"""Sets Ondrel's conversions beside Windows' and checks the digests that
tests/unicode/AnsiCodePageTest.cpp holds.

compare.py WINDOWS_DECODE ONDREL_DECODE WINDOWS_ENCODE ONDREL_ENCODE TEST.cpp

Exits non-zero on any difference; prints the digest rows for the test.
"""
import re
import sys

from reference import read_decoding, read_encoding, decode_digest, encode_digest


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    windows, ondrel = read_decoding(sys.argv[1]), read_decoding(sys.argv[2])
    windows_enc, ondrel_enc = read_encoding(sys.argv[3]), read_encoding(sys.argv[4])
    failures = 0
    for cp in sorted(windows):
        w, o = windows[cp], ondrel.get(cp)
        if o is None:
            print(f'{cp}: missing from Ondrel')
            failures += 1
            continue
        if w.leads != o.leads:
            print(f'{cp}: lead bytes differ: {sorted(w.leads ^ o.leads)}')
            failures += 1
        diffs = [d for d in w.rows if w.rows[d] != o.rows.get(d)]
        for d in diffs[:20]:
            print(f'{cp} decode {d.hex().upper()}: Windows {w.rows[d]} Ondrel {o.rows.get(d)}')
        ediffs = [u for u in windows_enc[cp] if windows_enc[cp][u] != ondrel_enc[cp].get(u)]
        for u in ediffs[:20]:
            print(f'{cp} encode {u}: Windows {windows_enc[cp][u].hex()} Ondrel {ondrel_enc[cp].get(u)}')
        print(f'{cp}: {len(w.rows)} inputs decoded, {len(diffs)} differ; '
              f'{len(windows_enc[cp])} encoded, {len(ediffs)} differ')
        failures += len(diffs) + len(ediffs)

    test = open(sys.argv[5]).read()
    print('Digest rows for the test:')
    for cp in sorted(windows):
        row = (f'DigestRow{{{cp}, 0x{decode_digest(windows[cp]):016X}, '
               f'0x{encode_digest(windows_enc[cp]):016X}}}')
        print('    ' + row + ',')
        if not re.search(re.escape(row), test):
            print(f'{cp}: the test does not hold this digest row')
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
