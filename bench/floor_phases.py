#!/usr/bin/env python3
"""The durable floor split into its steps, beside a conversion of the same
input in the same rounds (each round in an order drawn anew, after a sync,
as bench/interleave.py runs them), so that the conversion's time can be held
against what the machine needs to read, write, flush and rename the bytes.

    floor_phases.py ROUNDS FLOOR INPUT COMMAND...

FLOOR is bench/durable_floor (built by bench/cli_benchmark.sh); COMMAND the
conversion of INPUT. Prints the medians in ms, and the median of the rounds'
own ratios of the conversion to the floor.
"""
import os
import random
import statistics
import subprocess
import sys
import time

rounds, floor, source = int(sys.argv[1]), sys.argv[2], sys.argv[3]
command = sys.argv[4:]
target = source + ".phases.out"
steps = {"read": [], "write": [], "fsync": [], "rename": []}
totals = {"conversion": [], "floor": []}
ratios = []
shuffler = random.Random(rounds)
for r in range(2 + rounds):
    order = ["conversion", "floor"]
    shuffler.shuffle(order)
    took = {}
    for what in order:
        os.sync()
        start = time.perf_counter_ns()
        argv = command if what == "conversion" else [floor, "--phases", source, target]
        printed = subprocess.run(argv, check=True, stdout=subprocess.PIPE, text=True).stdout
        took[what] = (time.perf_counter_ns() - start) / 1e6
        if what == "floor" and r >= 2:
            fields = printed.split()
            for name, value in zip(fields[::2], fields[1::2]):
                steps[name].append(float(value))
    if r >= 2:
        for what in totals:
            totals[what].append(took[what])
        ratios.append(took["conversion"] / took["floor"])
os.unlink(target)
print(" ".join(f"{name} {statistics.median(values):.1f}" for name, values in {**totals, **steps}.items()) +
      f" conversion/floor {statistics.median(ratios):.2f}")
