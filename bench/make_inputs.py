#!/usr/bin/python3
"""Writes the benchmark's subtitle files into the folder given:
small-1252.srt (100 KB), small-utf8.srt (100 KB, plain ASCII for its first
4 KB), small-1251.srt (100 KB of Russian), small-utf16le.srt (100 KB),
large-932.srt (100 MB of Japanese), large-1252.srt (100 MB),
large-utf8bom.srt (100 MB), large-utf8.srt (the same without mark),
large-utf8-stray.srt (that with one "é" in fifty as the single byte of
1252), large-utf16le.srt (200 MB), and
large-utf8bom-repeated.srt (100 MB of five lines over and over, the best
case of a branch predictor that learns them).

Real dialogue is not five lines repeated: every file but the last is made of
words drawn at random, as often as they occur there, from the real
translations in tests/data/texts (German, French, Spanish and Danish for the
Western files, each line in one of them; Russian; Japanese in pieces of two
to four characters, as it has no spaces), in lines of subtitle length, with
cue numbers and times as real files have them (gaps and durations of
varying length, CRLF). Deterministic; existing files of the right size,
made by this same script, are kept."""
import collections
import hashlib
import pathlib
import random
import re
import sys

folder = pathlib.Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
texts = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "texts"


def messages(language):
    lines = (texts / f"{language}.txt").read_text(encoding="utf-8").splitlines()
    return [line for line in lines if not line.startswith("#")]


# Words of messages are what a person wrote; format strings, options, paths
# and numbers are not.
WORD = re.compile(r"^[^\W\d_]+(?:['’-][^\W\d_]+)*$")


def vocabulary(languages, page):
    """Each language's words that `page` can hold, with how often they occur."""
    result = []
    for language in languages:
        counts = collections.Counter()
        for message in messages(language):
            for token in message.split():
                word = token.strip(".,:;!?()«»\"“”„")
                if WORD.match(word):
                    try:
                        word.encode(page)
                    except UnicodeEncodeError:
                        continue
                    counts[word] += 1
        words = sorted(counts)
        result.append((words, [counts[w] for w in words]))
    return result


def japanese_vocabulary():
    """Japanese has no spaces: runs of kana and kanji cut in pieces of two
    to four characters, each piece as often as it occurs."""
    counts = collections.Counter()
    for message in messages("ja"):
        for run in re.findall(r"[\u3040-\u30ff\u4e00-\u9fff]+", message):
            at = 0
            while at < len(run):
                step = 2 + (at * 7 + len(run)) % 3
                piece = run[at:at + step]
                at += step
                try:
                    piece.encode("cp932")
                except UnicodeEncodeError:
                    continue
                counts[piece] += 1
    words = sorted(counts)
    return [(words, [counts[w] for w in words])]


def stamp(milliseconds):
    s, ms = divmod(milliseconds, 1000)
    return f"{s // 3600:02}:{s // 60 % 60:02}:{s % 60:02},{ms:03}"


def subtitle_text(size_chars, vocabularies, seed, spaced=True):
    """Cues of one or two lines, each line of words from one vocabulary
    (20 to 42 characters, or 10 to 19 of Japanese), until the text has
    size_chars characters."""
    rng = random.Random(seed)

    # Words drawn in bulk: one call per word would take minutes for 100 MB.
    def draw(words, weights):
        while True:
            yield from rng.choices(words, weights, k=100_000)

    pools = [draw(words, weights) for words, weights in vocabularies]
    parts = []
    total = 0
    n = 0
    clock = 1000 + rng.randrange(20_000)
    while total < size_chars:
        n += 1
        start = clock
        end = start + 800 + rng.randrange(5_200)
        clock = end + 40 + rng.randrange(3_000) if rng.random() < 0.7 else end + rng.randrange(30_000)
        lines = []
        for _ in range(1 if rng.random() < 0.4 else 2):
            pool = pools[rng.randrange(len(pools))]
            limit = 20 + rng.randrange(23) if spaced else 10 + rng.randrange(10)
            words = [next(pool)]
            while sum(map(len, words)) + len(words) < limit:
                words.append(next(pool))
            line = (" " if spaced else "").join(words)
            line = line[:1].upper() + line[1:]
            ending = rng.choices(
                ["", ".", "?", "!", "...", ","] if spaced else ["", "。", "？", "！", "…", "、"],
                [2, 10, 4, 2, 1, 1])[0]
            if rng.random() < 0.1:
                line = "- " + line
            lines.append(line + ending)
        block = f"{n}\r\n{stamp(start)} --> {stamp(end)}\r\n" + "\r\n".join(lines) + "\r\n\r\n"
        parts.append(block)
        total += len(block)
    return "".join(parts)


# The best case, named so: five lines over and over.
REPEATED = [
    "Grüß Gott, schöne Frau – wie geht’s?",
    "Ça va très bien, merci ! «Voilà»",
    "¿Dónde está el niño? ¡Allí!",
    "Plain ASCII line with no accents at all.",
    "Smørrebrød og æblekage… 50 €",
]


def repeated_text(size_chars):
    parts = []
    total = 0
    n = 0
    while total < size_chars:
        n += 1
        first, second = REPEATED[n % len(REPEATED)], REPEATED[(n + 2) % len(REPEATED)]
        block = f"{n}\r\n{stamp(n * 2500)} --> {stamp(n * 2500 + 2000)}\r\n{first}\r\n{second}\r\n\r\n"
        parts.append(block)
        total += len(block)
    return "".join(parts)


# A file is kept only when this script and its texts made it.
version = hashlib.sha256(pathlib.Path(__file__).read_bytes())
for language in ["de", "fr", "es", "da", "ru", "ja"]:
    version.update((texts / f"{language}.txt").read_bytes())
stamp_file = folder / "inputs.version"
current = stamp_file.exists() and stamp_file.read_text() == version.hexdigest()
wanted = {
    "small-1252.srt": 100_000, "small-utf8.srt": None, "small-1251.srt": None, "small-utf16le.srt": None,
    "large-932.srt": 100_000_000, "large-1252.srt": 100_000_000, "large-utf8bom.srt": 100_000_000,
    "large-utf8.srt": 100_000_000, "large-utf8-stray.srt": 100_000_000, "large-utf16le.srt": 200_000_000, "large-utf8bom-repeated.srt": 100_000_000,
}


def needed(name):
    path = folder / name
    return not (current and path.exists() and (wanted[name] is None or path.stat().st_size == wanted[name]))


def of_size(text, codec, size):
    """The text in `codec`, cut to `size` bytes on a whole character (and
    padded with spaces), so that iconv takes it in its own encoding."""
    data = text.encode(codec)
    for cut in range(size, size - 4, -1):
        try:
            data[:cut].decode(codec)
        except UnicodeDecodeError:
            continue
        return data[:cut] + b" " * (size - cut)
    raise ValueError(f"no whole character near byte {size}")


def write(name, data):
    path = folder / name
    if not current or not path.exists() or path.stat().st_size != len(data):
        path.write_bytes(data)
        print(f"wrote {path} ({len(data)} bytes)")


if not current:
    stamp_file.unlink(missing_ok=True)
WESTERN = ["de", "fr", "es", "da"]
if any(needed(name) for name in ["small-1252.srt", "small-utf8.srt", "small-1251.srt", "small-utf16le.srt"]):
    western = vocabulary(WESTERN, "cp1252")
    small = subtitle_text(100_000, western, 1)
    write("small-1252.srt", small.encode("cp1252")[:100_000])
    # UTF-8 whose first letter beyond ASCII comes after the first 2 KB.
    opening = subtitle_text(4_000, vocabulary(["de"], "ascii"), 2)
    write("small-utf8.srt", (opening + small[len(opening):]).encode("utf-8"))
    write("small-1251.srt", subtitle_text(100_000, vocabulary(["ru"], "cp1251"), 3).encode("cp1251"))
    write("small-utf16le.srt", b"\xff\xfe" + small[:50_000].encode("utf-16-le"))
if needed("large-932.srt"):
    japanese = subtitle_text(80_000_000, japanese_vocabulary(), 4, spaced=False)
    write("large-932.srt", of_size(japanese, "cp932", 100_000_000))
if any(needed(name) for name in ["large-1252.srt", "large-utf8bom.srt", "large-utf8.srt", "large-utf8-stray.srt",
                                  "large-utf16le.srt"]):
    large = subtitle_text(100_000_000, vocabulary(WESTERN, "cp1252"), 5)
    write("large-1252.srt", large.encode("cp1252")[:100_000_000])
    write("large-utf8bom.srt", b"\xef\xbb\xbf" + of_size(large, "utf-8", 100_000_000 - 3))
    utf8 = of_size(large, "utf-8", 100_000_000)
    write("large-utf8.srt", utf8)
    pieces = utf8.split(b"\xc3\xa9")
    stray = bytearray(pieces[0])
    for n, piece in enumerate(pieces[1:]):
        stray += (b"\xe9" if n % 50 == 49 else b"\xc3\xa9") + piece
    write("large-utf8-stray.srt", bytes(stray) + b" " * (100_000_000 - len(stray)))
    del utf8, pieces, stray
    write("large-utf16le.srt", b"\xff\xfe" + large[:100_000_000].encode("utf-16-le")[:200_000_000 - 2])
    del large
if needed("large-utf8bom-repeated.srt"):
    repeated = repeated_text(100_000_000)
    write("large-utf8bom-repeated.srt", b"\xef\xbb\xbf" + of_size(repeated, "utf-8", 100_000_000 - 3))
stamp_file.write_text(version.hexdigest())
