#!/usr/bin/env python3
"""debian/copyright against the sources it describes: every licence a
stanza names has its text, the Expat text is the licence LICENSE names, every Files
pattern matches a file of the tree, the texts' stanza covers every licence
their headers give and names the holders those licences ask for, and the
letter-pair table's stanza names every word list it was counted from.

    copyright_check.py SOURCE_DIR COPYRIGHT_FILE
"""
import fnmatch
import os
import re
import sys

# Names the texts' headers use for a licence that the copyright file spells
# otherwise (xkb-data's "MIT" is the HPND-style text its copyright file gives).
HEADER_NAMES = {"MIT": {"Expat", "HPND"}, "PD": {"public-domain"}}
# The holders of the texts' licences that name them, as those packages'
# copyright files give them (libpq5 and postgresql-15, login, debconf,
# xkb-data).
HOLDERS = {
    "PostgreSQL": "The PostgreSQL Global Development Group",
    "BSD-3-clause": "Julianne Frances Haugh",
    "BSD-2-clause": "Joey Hess",
    "HPND": "Joseph Moss",
}


def paragraphs(text):
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        name = None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result


def licence_names(expression):
    names = set()
    for part in re.split(r"\s+(?:and|or)\s+", expression.split("\n")[0]):
        part = part.strip("() ")
        if part:
            names.add(part)
    return names


def tree_files(root):
    # The source tree as a package build sees it: no build folders, no VCS.
    files = []
    for folder, dirs, names in os.walk(root):
        if os.path.relpath(folder, root) == "debian":
            dirs[:] = [d for d in dirs if d in ("source", "tests", "upstream")]
        dirs[:] = [d for d in dirs if not d.startswith(("build", "obj-", ".git"))]
        files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return files


def main():
    root, copyright = sys.argv[1], sys.argv[2]
    failures = []
    with open(copyright, encoding="utf-8") as f:
        text = f.read()
    if "@" in re.sub(r"<[^>]*@[^>]*>", "", text):
        failures.append("a placeholder is left in debian/copyright")
    stanzas = paragraphs(text)
    if not stanzas[0].get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
        failures.append("debian/copyright is not in the DEP-5 format")
    texts = {p["License"].split("\n")[0]: p["License"] for p in stanzas if "License" in p and "Files" not in p}
    files = [p for p in stanzas if "Files" in p]

    # Every licence named has its text, in the stanza or a paragraph of its own.
    for stanza in files:
        if "Copyright" not in stanza or "License" not in stanza:
            failures.append(f"Files: {stanza['Files']} lacks Copyright or License")
            continue
        for name in licence_names(stanza["License"]):
            if name not in texts and "\n" not in stanza["License"]:
                failures.append(f"Files: {stanza['Files'].split()[0]}: no text for the licence {name}")
    for name, body in texts.items():
        if len(body.split("\n")) < 3:
            failures.append(f"License: {name} has no text")

    # The program's licence is the one LICENSE names, and its text Expat's.
    with open(os.path.join(root, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    expat = " ".join(line.strip() for line in texts.get("Expat", "").split("\n")[1:] if line.strip() != ".")
    if "MIT (Expat)" not in licence or not expat.startswith("Permission is hereby granted, free of charge"):
        failures.append("debian/copyright's Expat text is not the MIT licence that LICENSE names")

    # Every pattern matches a file of the tree.
    tree = [f for f in tree_files(root) if f]
    for stanza in files:
        for pattern in stanza["Files"].split():
            if pattern != "*" and not any(fnmatch.fnmatchcase(f, pattern) for f in tree):
                failures.append(f"Files: {pattern} matches no file")

    def stanza_of(path):
        matching = [s for s in files if any(fnmatch.fnmatchcase(path, p) for p in s["Files"].split())]
        return matching[-1] if matching else None

    # The evaluation texts: each licence of their headers is one the stanza gives.
    texts_folder = os.path.join(root, "tests/data/texts")
    stanza = stanza_of("tests/data/texts/af.txt")
    given = licence_names(stanza["License"]) if stanza else set()
    for name in sorted(os.listdir(texts_folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(texts_folder, name), encoding="utf-8") as f:
            header = [line for line in f.read().split("\n")[:8] if line.startswith("# licence:")]
        for entry in header[0][len("# licence:"):].split(",") if header else []:
            licence_of = re.sub(r"\s*\([^)]*\)\s*$", "", entry.strip())
            choices = [c.strip() for c in licence_of.split(" or ")]
            if not any(c in given or HEADER_NAMES.get(c, set()) & given for c in choices):
                failures.append(f"tests/data/texts/{name}: {entry.strip()} is not in its stanza's License")

    # The licences that ask for their holders' names have them.
    holders = stanza.get("Copyright", "") if stanza else ""
    for name, holder in HOLDERS.items():
        if name in given and holder not in holders:
            failures.append(f"the texts' stanza gives {name} but not its holder {holder}")

    # The letter-pair table names every list it was counted from.
    stanza = stanza_of("src/unicode/pagechoice/tables/LetterPairData.inc")
    comment = stanza.get("Comment", "") if stanza else ""
    with open(os.path.join(root, "src/unicode/pagechoice/tables/letter_pair_sources.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if line.startswith("#") or len(fields) != 3:
                continue
            tag, dictionary, package = fields
            if not re.search(rf"^ {re.escape(tag)} \({re.escape(dictionary)}, {re.escape(package)}\): \S", comment, re.M):
                failures.append(f"the letter-pair table's stanza names no licence for {tag} ({package})")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"debian/copyright: {len(files)} stanzas, {len(texts)} licence texts, as the sources are")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
