#!/usr/bin/env python3
"""scripts/bench's summary: one line per measure of every program that ran, then one per program
that failed or timed out. Exits 1 when a program or a measure failed, else 0.

    bench_summary.py WORK     # WORK holds peers-*.json, results-<program>.json and
                              # failed-programs ("<program> <exit status>" and
                              # "<program> timed-out <seconds>" lines, scripts/bench_run.py)

The lines, by what a benchmark's run holds:
    <measure>: ours X s, <peer> Y s, ratio Z     the counter peer_<peer>_s: a peer it timed itself
    <measure>: ours X s, python Y s, ratio Z     a peer script timed the same name
        ours is the counter ours_s where the benchmark measured itself (CPU time, a median, a best
        round), else its time; " (goal G)" follows with the counter goal_ratio, the least ratio
    <measure>: X <unit> (goal G <unit>)          the counters measure_<unit> and goal_<unit>;
                                                 ", median M <unit>" follows with median_<unit>
    <measure>: X s (goal G s)                    the counter goal_s
    <measure>: failed (<reason>)                 a benchmark that skipped with an error
    <program>: the program failed (exit status N)
    <program>: the program timed out (ended after its bound of N s)
"""

import glob
import json
import os
import sys

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def ratio_line(name, ours, peer, theirs, run):
    goal = " (goal %g)" % run["goal_ratio"] if "goal_ratio" in run else ""
    return "%s: ours %.3g s, %s %.3g s, ratio %.3g%s" % (name, ours, peer, theirs, theirs / ours, goal)


def run_line(run, peers):
    """The summary line of one benchmark run, or None for a run without a goal or a peer."""
    name = run["name"].split("/")[0]
    if run.get("error_occurred"):
        return "%s: failed (%s)" % (name, run.get("error_message", ""))
    ours = run.get("ours_s", run["real_time"] * SCALE[run["time_unit"]])
    inside = [key for key in run if key.startswith("peer_") and key.endswith("_s")]
    units = [key[len("measure_"):] for key in run if key.startswith("measure_")]
    if inside:
        return ratio_line(name, ours, inside[0][len("peer_"):-len("_s")], run[inside[0]], run)
    if units and "goal_" + units[0] in run:
        unit = units[0]
        line = "%s: %.1f %s (goal %.1f %s)" % (name, run["measure_" + unit], unit, run["goal_" + unit], unit)
        if "median_" + unit in run:
            line += ", median %.1f %s" % (run["median_" + unit], unit)
        return line
    if name in peers:
        return ratio_line(name, ours, "python", peers[name], run)
    if "goal_s" in run:
        return "%s: %.3g s (goal %g s)" % (name, ours, run["goal_s"])
    return None


def results(path):
    """The runs of a program's results file; none when a program that died left it unfinished."""
    try:
        with open(path) as file:
            return json.load(file).get("benchmarks", [])
    except (OSError, ValueError):
        return []


def main():
    work = sys.argv[1]
    peers = {}
    for path in glob.glob(os.path.join(work, "peers-*.json")):
        with open(path) as file:
            peers.update(json.load(file))
    lines = []
    failed = False
    for path in sorted(glob.glob(os.path.join(work, "results-*.json"))):
        for run in results(path):
            failed = failed or bool(run.get("error_occurred"))
            line = run_line(run, peers)
            if line:
                lines.append(line)
    try:
        with open(os.path.join(work, "failed-programs")) as file:
            programs = [entry.split() for entry in file if entry.strip()]
    except FileNotFoundError:
        programs = []
    for entry in programs:
        if entry[1] == "timed-out":
            lines.append("%s: the program timed out (ended after its bound of %s s)" % (entry[0], entry[2]))
        else:
            lines.append("%s: the program failed (exit status %s)" % tuple(entry))
    print()
    print("\n".join(lines))
    return 1 if failed or programs else 0


if __name__ == "__main__":
    sys.exit(main())
