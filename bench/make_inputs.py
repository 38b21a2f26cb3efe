#!/usr/bin/python3
"""Writes the benchmark's subtitle files into the folder given:
small-1252.srt (100 KB), small-utf8.srt (100 KB, plain ASCII for its first
4 KB), small-1251.srt (100 KB of Russian), small-utf16le.srt (100 KB), large-932.srt (100 MB of Japanese),
large-1252.srt (100 MB),
large-utf8bom.srt (100 MB), large-utf16le.srt (200 MB). Deterministic;
existing files of the right size are kept."""
import os
import pathlib
import sys

folder = pathlib.Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)

LINES = [
    "Grüß Gott, schöne Frau – wie geht’s?",
    "Ça va très bien, merci ! «Voilà»",
    "¿Dónde está el niño? ¡Allí!",
    "Plain ASCII line with no accents at all.",
    "Smørrebrød og æblekage… 50 €",
]

RUSSIAN = [
    "Привет! Как дела у твоей сестры?",
    "Мы опоздаем на поезд, если не выйдем сейчас.",
    "Это не моя вина — я же говорил тебе.",
    "Подожди здесь, я скоро вернусь.",
    "Сколько стоит билет до Москвы?",
]
ASCII = ["Where are you going?", "Wait for me at the station."]


def subtitle_text(size_chars, lines=LINES):
    parts = []
    total = 0
    n = 0
    while total < size_chars:
        n += 1
        s, ms = divmod(n * 2500, 1000)
        start = f"{s // 3600:02}:{s // 60 % 60:02}:{s % 60:02},{ms:03}"
        s2, ms2 = divmod(n * 2500 + 2000, 1000)
        end = f"{s2 // 3600:02}:{s2 // 60 % 60:02}:{s2 % 60:02},{ms2:03}"
        first, second = lines[n % len(lines)], lines[(n + 2) % len(lines)]
        block = f"{n}\r\n{start} --> {end}\r\n{first}\r\n{second}\r\n\r\n"
        parts.append(block)
        total += len(block)
    return "".join(parts)


def write(name, data):
    path = folder / name
    if path.exists() and path.stat().st_size == len(data):
        return
    path.write_bytes(data)
    print(f"wrote {path} ({len(data)} bytes)")


small = subtitle_text(100_000)
write("small-1252.srt", small.encode("cp1252"))
# UTF-8 whose first letter beyond ASCII comes after the first 2 KB.
opening = subtitle_text(4_000, ASCII)
write("small-utf8.srt", (opening + small[len(opening):]).encode("utf-8"))
write("small-1251.srt", subtitle_text(100_000, RUSSIAN).encode("cp1251"))
write("small-utf16le.srt", b"\xff\xfe" + small[:50_000].encode("utf-16-le"))
JAPANESE = ["どこにいたの？一晩中待ってたよ！", "心配しないで、明日の朝電話するから。", "Plain ASCII between the lines."]
write("large-932.srt", subtitle_text(85_000_000, JAPANESE).encode("cp932")[:100_000_000])
large = subtitle_text(100_000_000)
write("large-1252.srt", large.encode("cp1252")[:100_000_000])
write("large-utf8bom.srt", b"\xef\xbb\xbf" + large.encode("utf-8")[:100_000_000 - 3])
text16 = large[:100_000_000]
write("large-utf16le.srt", b"\xff\xfe" + text16.encode("utf-16-le")[:200_000_000 - 2])
