#!/usr/bin/env python3
"""scripts/bench's runs: every benchmark program of a folder, one after the other, each bounded
in time, whatever the others did.

    bench_run.py PROGRAMS WORK [--bound SECONDS] [--bound PROGRAM=SECONDS ...]

Each executable file of PROGRAMS runs with its results going to WORK/results-<program>.json.
A program that fails adds "<program> <exit status>" to WORK/failed-programs; one that runs
past its bound (the one named for it, else the bound for all) is ended, with every process
it started (scripts/reap.py's ending: SIGTERM, then SIGKILL), and adds
"<program> timed-out <seconds>". What a program leaves running when it ends is ended too, so
that it cannot weigh on the next one. Exits 0 once every program has run.
"""

import argparse
import os
import subprocess
import sys
import time

import reap


def bounds(entries):
    """The bound for all and those named for a program, from the --bound entries."""
    default, named = None, {}
    for entry in entries:
        program, _, seconds = entry.rpartition("=")
        if program:
            named[program] = float(seconds)
        else:
            default = float(seconds)
    return default, named


def run(path, work, bound):
    """Runs one program; answers its exit status, or None when it passed its bound."""
    name = os.path.basename(path)
    command = subprocess.Popen([path, "--benchmark_out=%s" % os.path.join(work, "results-%s.json" % name),
                                "--benchmark_out_format=json"])
    deadline = None if bound is None else time.monotonic() + bound
    status = reap.wait_reaping(command, deadline)
    if status is None:
        sys.stderr.write("bench: %s ran past its %g s and is ended\n" % (name, bound))
    # The program, when it passed its bound, and all it left running.
    reap.end_leftovers()
    return None if status is None else reap.exit_status(status)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs")
    parser.add_argument("work")
    parser.add_argument("--bound", action="append", default=[])
    arguments = parser.parse_args()
    default, named = bounds(arguments.bound)
    # The programs' descendants that outlive their parents come here, to be ended.
    reap.become_subreaper()
    for name in sorted(os.listdir(arguments.programs)):
        path = os.path.join(arguments.programs, name)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            continue
        bound = named.get(name, default)
        status = run(path, arguments.work, bound)
        if status == 0:
            continue
        entry = "%s timed-out %g" % (name, bound) if status is None else "%s %d" % (name, status)
        with open(os.path.join(arguments.work, "failed-programs"), "a") as file:
            file.write(entry + "\n")


if __name__ == "__main__":
    main()
