#!/usr/bin/python3
"""Scores the uchardet encoding detector on case files.

    tools/detection/uchardet_score.py [--per-language] [--wrong] [--literal] CASEDIR

CASEDIR holds, for each case, NAME.srt (the subtitle in legacy bytes) and
NAME.expected (the text it should decode to, UTF-8), either directly or in
subfolders, one per situation. The uchardet command-line tool (Debian
package uchardet) guesses the encoding of every .srt, many files to a call;
the bytes are decoded with the encoding it names, and a case is right when
the decoded text, NFC, equals the expected text, NFC, both with CR LF made
LF (and a leading byte order mark dropped). An encoding uchardet can't name
("unknown"), one Python has no codec for, or bytes that don't decode, are
wrong.

It prints "right/total" for each situation (subfolder; "." for cases
directly in CASEDIR) and for all of them; with --per-language also for each
language, the part of NAME before its first "." ("ru.12" is Russian, "ru").
--wrong lists the cases it got wrong, with uchardet's answer.

uchardet's names are read as a program reading a web page would read them
(the WHATWG Encoding Standard): ISO-8859-1 and ASCII as Windows-1252,
ISO-8859-9 as Windows-1254, TIS-620 and ISO-8859-11 as Windows-874, SHIFT_JIS
as Windows-932, EUC-KR as Windows-949, GB2312/GBK as Windows-936 (GBK),
BIG5 as Windows-950. With --literal each name means exactly its own
encoding (ISO-8859-1 is Latin-1 with C1 controls, SHIFT_JIS is JIS X 0208
Shift_JIS, ASCII is 7-bit only, ...). Python 3 standard library only.
"""
import argparse
import codecs
import os
import shutil
import subprocess
import sys
import unicodedata

# uchardet name -> Python codec, WHATWG reading (the default)
WHATWG = {
    "ASCII": "cp1252",
    "ISO-8859-1": "cp1252",
    "ISO-8859-9": "cp1254",
    "ISO-8859-11": "cp874",
    "TIS-620": "cp874",
    "WINDOWS-874": "cp874",
    "SHIFT_JIS": "cp932",
    "EUC-KR": "cp949",
    "UHC": "cp949",
    "GB2312": "gbk",
    "GBK": "gbk",
    "BIG5": "cp950",
}

# uchardet name -> Python codec, literal reading (and names both share)
LITERAL = {
    "ASCII": "ascii",
    "UTF-8": "utf-8-sig",
    "UTF-16": "utf-16",
    "UTF-16BE": "utf-16-be",
    "UTF-16LE": "utf-16-le",
    "UTF-32": "utf-32",
    "UTF-32BE": "utf-32-be",
    "UTF-32LE": "utf-32-le",
    "IBM852": "cp852",
    "IBM855": "cp855",
    "IBM862": "cp862",
    "IBM865": "cp865",
    "IBM866": "cp866",
    "CP737": "cp737",
    "MAC-CYRILLIC": "mac_cyrillic",
    "MAC-CENTRALEUROPE": "mac_latin2",
    "KOI8-R": "koi8_r",
    "KOI8-U": "koi8_u",
    "SHIFT_JIS": "shift_jis",
    "EUC-JP": "euc_jp",
    "ISO-2022-JP": "iso2022_jp",
    "ISO-2022-KR": "iso2022_kr",
    "EUC-KR": "euc_kr",
    "UHC": "cp949",
    "GB18030": "gb18030",
    "GB2312": "gb2312",
    "HZ-GB-2312": "hz",
    "BIG5": "big5",
    "TIS-620": "tis_620",
    "ISO-8859-11": "iso8859_11",
    "VISCII": None,             # no Python codec
    "EUC-TW": None,
    "ISO-2022-CN": None,
    "GEORGIAN-ACADEMY": None,
    "GEORGIAN-PS": None,
}


def codec_for(name, literal):
    """Python codec for a uchardet answer, or None."""
    key = name.strip().upper()
    if not key or key == "UNKNOWN":
        return None
    if not literal and key in WHATWG:
        return WHATWG[key]
    if key in LITERAL:
        return LITERAL[key]
    # WINDOWS-125x, ISO-8859-x and the like: Python knows them by name
    try:
        return codecs.lookup(key.lower()).name
    except LookupError:
        return None


def text_of(data, codec):
    """Decoded text with CR LF as LF and no BOM, NFC; None if it fails."""
    try:
        text = data.decode(codec)
    except (UnicodeDecodeError, LookupError):
        return None
    return normal(text)


def normal(text):
    if text.startswith("\ufeff"):
        text = text[1:]
    return unicodedata.normalize("NFC", text.replace("\r\n", "\n"))


def find_cases(casedir):
    """[(situation, name, srt path relative to casedir)], sorted."""
    cases = []
    for root, dirs, files in os.walk(casedir):
        dirs.sort()
        rel = os.path.relpath(root, casedir)
        for f in sorted(files):
            if f.endswith(".srt"):
                cases.append((rel, f[:-4], os.path.join(rel, f) if rel != "." else f))
    return cases


def detect(casedir, paths, uchardet, chunk=400):
    """{relative path: uchardet's name for it}."""
    answers = {}
    for start in range(0, len(paths), chunk):
        part = paths[start:start + chunk]
        # "--" would be taken for a file name by uchardet 0.0.7: make names
        # that start with "-" safe by a "./" in front instead
        args = [p if not p.startswith("-") else "./" + p for p in part]
        run = subprocess.run([uchardet] + args, cwd=casedir,
                             capture_output=True)
        lines = run.stdout.decode("utf-8", "replace").split("\n")
        at = 0
        for path, arg in zip(part, args):
            prefix = arg + ": "
            while at < len(lines) and not lines[at].startswith(prefix):
                at += 1
            if at < len(lines):
                answers[path] = lines[at][len(prefix):].strip()
                at += 1
            else:
                answers[path] = "unknown"
                at = 0
    return answers


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("casedir")
    ap.add_argument("--per-language", action="store_true",
                    help="also a line for each language in each situation")
    ap.add_argument("--wrong", action="store_true",
                    help="list the cases got wrong")
    ap.add_argument("--literal", action="store_true",
                    help="read uchardet's names literally (see above)")
    ap.add_argument("--uchardet", default="uchardet",
                    help="uchardet program (default: uchardet on PATH)")
    args = ap.parse_args()

    uchardet = shutil.which(args.uchardet)
    if not uchardet:
        sys.exit("no %s program: apt-get install uchardet" % args.uchardet)
    if not os.path.isdir(args.casedir):
        sys.exit("%s: not a folder" % args.casedir)
    cases = find_cases(args.casedir)
    if not cases:
        sys.exit("%s: no .srt files" % args.casedir)
    answers = detect(args.casedir, [c[2] for c in cases], uchardet)

    # situation -> language -> [right, total]
    scores = {}
    wrong = []
    missing = 0
    for situation, name, path in cases:
        expected_path = os.path.join(args.casedir, path[:-4] + ".expected")
        if not os.path.isfile(expected_path):
            print("%s: no .expected file, left out" % path, file=sys.stderr)
            missing += 1
            continue
        with open(expected_path, "rb") as f:
            expected = normal(f.read().decode("utf-8"))
        with open(os.path.join(args.casedir, path), "rb") as f:
            data = f.read()
        guess = answers.get(path, "unknown")
        codec = codec_for(guess, args.literal)
        ok = codec is not None and text_of(data, codec) == expected
        lang = name.split(".", 1)[0]
        cell = scores.setdefault(situation, {}).setdefault(lang, [0, 0])
        cell[0] += ok
        cell[1] += 1
        if not ok:
            wrong.append((path, guess, codec))

    width = max([len(s) for s in scores] + [3])
    if args.per_language:
        width = max([width] + [len(l) + 2 for v in scores.values() for l in v])
    total_right = total = 0
    for situation in sorted(scores):
        langs = scores[situation]
        right = sum(v[0] for v in langs.values())
        count = sum(v[1] for v in langs.values())
        total_right += right
        total += count
        print("%-*s  %5d/%-5d %5.1f%%" % (width, situation, right, count,
                                         100.0 * right / count))
        if args.per_language:
            for lang in sorted(langs):
                r, n = langs[lang]
                print("  %-*s  %5d/%-5d %5.1f%%" % (width - 2, lang, r, n,
                                                   100.0 * r / n))
    if len(scores) > 1:
        print("%-*s  %5d/%-5d %5.1f%%" % (width, "all", total_right, total,
                                         100.0 * total_right / total))
    if args.wrong:
        for path, guess, codec in wrong:
            print("wrong: %s: %s%s" % (path, guess,
                                       "" if codec else " (no codec)"))
    if missing:
        print("%d cases without .expected left out" % missing, file=sys.stderr)


if __name__ == "__main__":
    main()
