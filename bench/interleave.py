#!/usr/bin/env python3
"""Times commands side by side: each round runs every command once, in an
order drawn anew for each round (from a fixed seed), so that drift in the
machine's load falls on all of them alike, and each starts with nothing left
to write back from the one before.

    interleave.py [--before COMMAND] RUNS NAME=COMMAND ...

--before runs COMMAND, untimed, before each timed command (to lay an input
anew that a command replaces in place).

Prints one JSON object: for each name its median time in ms, and for each
pair of names the median of their per-round ratios (name/other).
"""
import itertools
import json
import os
import random
import shlex
import statistics
import sys
import time

WARMUP = 2


def run(argv):
    start = time.perf_counter_ns()
    # Their output would mix with the results on standard output.
    quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=quiet)
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"interleave.py: {' '.join(argv)} failed")
    return elapsed


def main():
    args = sys.argv[1:]
    before = None
    if args[0] == "--before":
        before = shlex.split(args[1])
        args = args[2:]
    runs = int(args[0])
    commands = [arg.split("=", 1) for arg in args[1:]]
    names = [name for name, _ in commands]
    argvs = [shlex.split(command) for _, command in commands]
    rounds = []
    # A new order every round, not a rotation of one: the flush before a
    # run can leave the disk busy with what the run before it freed, and in
    # a rotation each command would always follow the same other one.
    shuffler = random.Random(len(argvs) * 7919 + runs)
    for r in range(WARMUP + runs):
        order = list(range(len(argvs)))
        shuffler.shuffle(order)
        times = {}
        for i in order:
            if before:
                run(before)
            # Nothing left to write back from the command before.
            os.sync()
            times[names[i]] = run(argvs[i])
        if r >= WARMUP:
            rounds.append(times)
    result = {"median": {n: statistics.median(t[n] for t in rounds) for n in names}, "ratio": {}}
    for a, b in itertools.permutations(names, 2):
        result["ratio"][f"{a}/{b}"] = statistics.median(t[a] / t[b] for t in rounds)
    json.dump(result, sys.stdout)


main()
