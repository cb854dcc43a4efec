#!/usr/bin/env python3
"""Runs commands in turn, round after round, so that a change in the machine's load falls on all
of them alike rather than on whichever ran its batch at the time (hyperfine runs each command's
runs in one batch). Every command runs once as a warm-up, then RUNS rounds run each command once.

Usage: alternate.py RUNS OUTDIR NAME=COMMAND...
Writes OUTDIR/NAME.json for each command in hyperfine's shape: results[0] holds the median wall
time ("median", seconds) and the mean CPU time of the command and its children ("user",
"system")."""
import json
import os
import statistics
import subprocess
import sys
import time


def run(command):
    before = os.times()
    start = time.perf_counter()
    subprocess.run(command, shell=True, check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = os.times()
    return wall, after.children_user - before.children_user, \
        after.children_system - before.children_system


def main():
    runs = int(sys.argv[1])
    out = sys.argv[2]
    commands = [arg.split("=", 1) for arg in sys.argv[3:]]
    for _, command in commands:
        run(command)
    measured = {name: [] for name, _ in commands}
    for _ in range(runs):
        for name, command in commands:
            measured[name].append(run(command))
    for name, samples in measured.items():
        result = {
            "median": statistics.median(s[0] for s in samples),
            "user": statistics.mean(s[1] for s in samples),
            "system": statistics.mean(s[2] for s in samples),
            "times": [s[0] for s in samples],
        }
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump({"results": [result]}, f)


if __name__ == "__main__":
    main()
