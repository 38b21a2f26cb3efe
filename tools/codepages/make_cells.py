#!/usr/bin/env python3
"""Writes tests/unicode/data/CodePageCells.txt, the cell-by-cell reference
that tests/unicode/AnsiCodePageTest.cpp checks the tables against, so that
a failure names the page, the bytes and both characters.

make_cells.py DECODE ENCODE [TEST.cpp] [OUT]

DECODE and ENCODE are conversions in the line format of dump_windows.c:
Windows' own (run_reference.sh passes them) or Ondrel's (dump_ondrel decode,
dump_ondrel encode). Either way nothing is written unless the digests of
what they hold are the Windows digests in the test, so the reference is
Windows' output whichever program printed it. The committed reference was
made from Ondrel's tables, which pass those digests; wine was not at hand.

The format, one page after another:

    page CP
    single CELLS        what each byte 00..FF decodes to alone
    lead LL CELLS       a lead byte's pairs LL 01 .. LL FF, one line each
    encode U:SEQ ...    the code units that do not encode as the inverse

CELLS are code units in hex: "XXXX+N" stands for N units counting up from
XXXX, "XXXX*N" for N times XXXX. A lead byte before NUL decodes as its
single cell and the NUL; two bytes that are not a pair decode one by one.
A code unit encodes as the first cell that holds it (the single bytes,
then the pairs in byte order), '?' when none does, unless an encode entry
says otherwise (SEQ: one or two bytes in hex).
"""
import pathlib
import re
import sys

from reference import read_decoding, read_encoding, decode_digest, encode_digest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
PER_LINE = 12


def runs(units):
    """The cells as tokens: runs counting up, runs of one unit, single units."""
    tokens, i = [], 0
    while i < len(units):
        j = i + 1
        if j < len(units) and units[j] == units[i]:
            while j < len(units) and units[j] == units[i]:
                j += 1
            tokens.append(f'{units[i]:04X}*{j - i}')
        else:
            while j < len(units) and units[j] == units[j - 1] + 1:
                j += 1
            tokens.append(f'{units[i]:04X}' if j - i == 1 else f'{units[i]:04X}+{j - i}')
        i = j
    return ' '.join(tokens)


def inverse(single, pairs):
    """What each code unit encodes as when no encode entry says otherwise."""
    claimed = {}
    for b, unit in enumerate(single):
        claimed.setdefault(unit, bytes([b]))
    for lead in sorted(pairs):
        for trail, unit in enumerate(pairs[lead], start=1):
            claimed.setdefault(unit, bytes([lead, trail]))
    return claimed


def page_lines(page, encoding):
    single = [page.decode(bytes([b])) for b in range(256)]
    if any(len(units) != 1 for units in single):
        raise ValueError(f'{page.cp}: a single byte decodes to more than one unit')
    single = [units[0] for units in single]
    pairs = {}
    for lead in sorted(page.leads):
        cells = [page.decode(bytes([lead, trail])) for trail in range(1, 256)]
        if any(len(units) != 1 for units in cells):
            raise ValueError(f'{page.cp} lead {lead:02X}: a pair decodes to more than one unit')
        pairs[lead] = [units[0] for units in cells]
        if page.decode(bytes([lead, 0])) != (single[lead], 0):
            raise ValueError(f'{page.cp} lead {lead:02X}: before NUL it does not stand alone')

    lines = [f'page {page.cp}', 'single ' + runs(single)]
    lines += [f'lead {lead:02X} ' + runs(cells) for lead, cells in pairs.items()]
    claimed = inverse(single, pairs)
    exceptions = []
    for u in range(0x10000):
        if 0xD800 <= u <= 0xDFFF:
            continue
        if encoding[(u,)] != claimed.get(u, b'?'):
            exceptions.append(f'{u:04X}:{encoding[(u,)].hex().upper()}')
    for i in range(0, len(exceptions), PER_LINE):
        lines.append('encode ' + ' '.join(exceptions[i:i + PER_LINE]))
    return lines


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    test = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else ROOT / 'tests/unicode/AnsiCodePageTest.cpp'
    out = pathlib.Path(sys.argv[4]) if len(sys.argv) > 4 else ROOT / 'tests/unicode/data/CodePageCells.txt'
    decoding, encoding = read_decoding(sys.argv[1]), read_encoding(sys.argv[2])
    digests = {int(cp): (int(d, 16), int(e, 16)) for cp, d, e in
               re.findall(r'DigestRow\{(\d+), 0x([0-9A-F]+), 0x([0-9A-F]+)\}', test.read_text())}
    if sorted(digests) != sorted(decoding):
        sys.exit(f'pages differ: the test has {sorted(digests)}, the input {sorted(decoding)}')
    lines = [
        "# Windows' conversions of the legacy code pages, cell by cell. Written by",
        '# tools/codepages/make_cells.py, which documents the format; do not edit.',
    ]
    for cp in sorted(decoding):
        page = decoding[cp]
        if (decode_digest(page), encode_digest(encoding[cp])) != digests[cp]:
            sys.exit(f'{cp}: the input is not what Windows gives (digests differ from {test})')
        lines += page_lines(page, encoding[cp])
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text('\n'.join(lines) + '\n', encoding='ascii')
    print(f'{len(decoding)} pages -> {out} ({out.stat().st_size} bytes)')


if __name__ == '__main__':
    main()
