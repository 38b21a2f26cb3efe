#!/usr/bin/env python3
"""Checks that every fault of a fault list (tools/data/faults.txt) still
quotes the tree: its text stands exactly once in its file. A change that
moves or rewrites a line the list breaks shows here at once, not when
tools/fault_check.sh is next run.

    fault_list_current.py SOURCE_DIR FAULT_LIST
"""
import sys


def main():
    root, faults = sys.argv[1:3]
    stale = []
    for line in open(faults, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        path, text = line.split(" @@ ")[:2]
        try:
            count = open(f"{root}/{path}", encoding="utf-8").read().count(text)
        except FileNotFoundError:
            stale.append(f"{path}: no such file")
            continue
        if count != 1:
            stale.append(f"{path}: the fault's text stands {count} times: {text}")
    for entry in stale:
        print("STALE:", entry)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
