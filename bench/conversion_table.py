#!/usr/bin/env python3
"""The conversion benchmark's tables: bench_conversion of each build in pinned processes, taken in turns, then once
under callgrind for the instructions; prints the tables and writes them into bench/README.md.

  conversion_table.py [--processes N] [--rounds N] [--readme FILE] NAME=BUILD_DIR...

Times are medians over every round of every process; a ratio is the median of the per-round ratios of two functions
timed in the same round of the same process. Every process is pinned to one core: ORVANTA_BENCH_CPU, or the
highest-numbered core this process may use.
"""
import argparse
import collections
import glob
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

BEGIN = "<!-- conversion tables: written by bench/conversion_table.py -->"
END = "<!-- end of the conversion tables -->"

# (set, ours compared with, goal): one of ours against a peer on the same set, or ours on one set against ours on
# its in-range neighbour.
GOALS = [
    ("text/corpus", "fast_float", 1.0),
    ("text/five", "fast_float", 1.0),
    ("text/typed", "fast_float", 1.0),
    ("text/long", "from_chars", 1.0),
    ("text/full-width", "fold+fast_float", 1.3),
    ("text/beyond", "ours on text/exponent", 1.0),
    ("text/long-beyond", "ours on text/long", 1.0),
    ("real/random", "to_chars", 0.5),
    ("real/worked", "to_chars", 0.5),
    ("real/subnormal", "to_chars", 0.5),
]


def run_times(builds, processes, rounds, cpu):
    times = {}  # build -> set -> function -> {(process, round): ns}
    for process in range(processes):
        for name, directory in builds:
            binary = os.path.join(directory, "bin", "bench_conversion")
            out = subprocess.run(["taskset", "-c", str(cpu), binary, "--rounds", str(rounds)],
                                 check=True, capture_output=True, text=True).stdout
            for line in out.splitlines():
                kind, set_name, function, rnd, ns = line.split("\t")
                if kind == "time":
                    times.setdefault(name, {}).setdefault(set_name, collections.OrderedDict()) \
                        .setdefault(function, {})[(process, int(rnd))] = float(ns)
            print(f"process {process + 1}/{processes}: {name} done", file=sys.stderr)
    return times


def run_instructions(builds, cpu):
    counts = {}  # build -> (set, function) -> instructions per call
    if shutil.which("valgrind") is None:
        return counts
    for name, directory in builds:
        binary = os.path.join(directory, "bin", "bench_conversion")
        with tempfile.TemporaryDirectory() as scratch:
            base = os.path.join(scratch, "callgrind.out")
            out = subprocess.run(["taskset", "-c", str(cpu), "valgrind", "--tool=callgrind", "--collect-atstart=no",
                                  f"--callgrind-out-file={base}", binary, "--instructions"],
                                 check=True, capture_output=True, text=True).stdout
            calls = {}
            for line in out.splitlines():
                kind, set_name, function, n = line.split("\t")
                if kind == "calls":
                    calls[(set_name, function)] = int(n)
            for path in glob.glob(base + "*"):
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                trigger = re.search(r"^desc: Trigger: Client Request: (.+)$", text, re.M)
                total = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
                if trigger and total:
                    set_name, function = trigger.group(1).split(" ", 1)
                    if (set_name, function) in calls:
                        counts.setdefault(name, {})[(set_name, function)] = \
                            int(total.group(1)) / calls[(set_name, function)]
        print(f"instructions: {name} done", file=sys.stderr)
    return counts


def median_ratio(a, b):
    ratios = [a[k] / b[k] for k in a if k in b and b[k] > 0]
    return statistics.median(ratios) if ratios else None


def ns_text(ns):
    if ns >= 100_000:
        return f"{ns / 1e6:,.2f} ms"
    return f"{ns:,.0f}" if ns >= 100 else f"{ns:.1f}"


def table(kind, build, times, counts):
    sets = [s for s in times[build] if s.startswith(kind + "/")]
    functions = []
    for s in sets:
        for f in times[build][s]:
            if f not in functions:
                functions.append(f)
    head = ("textToNumber" if kind == "text" else "realToText") + f", `{build}`: ns per call (instructions)"
    lines = ["| " + head + " | " + " | ".join(s.split("/", 1)[1] for s in sets) + " |",
             "|---" * (len(sets) + 1) + "|"]
    for f in functions:
        cells = []
        for s in sets:
            per_round = times[build][s].get(f)
            if per_round is None:
                cells.append("")
                continue
            cell = ns_text(statistics.median(per_round.values()))
            instructions = counts.get(build, {}).get((s, f))
            if instructions is not None:
                cell += f" ({instructions:,.0f})"
            cells.append(cell)
        lines.append(f"| {f} | " + " | ".join(cells) + " |")
    cells = []
    for s in sets:
        peers = {f: statistics.median(v.values()) for f, v in times[build][s].items() if f != "ours"}
        fastest = min(peers, key=peers.get)
        ratio = median_ratio(times[build][s]["ours"], times[build][s][fastest])
        cells.append(f"× {ratio:.2f} {fastest}")
    lines.append("| ours / fastest peer | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def goals(builds, times):
    names = [name for name, _ in builds]
    lines = ["| ours on | against | goal | " + " | ".join(f"`{n}`" for n in names) + " |",
             "|---|---|---|" + "---|" * len(names)]
    for set_name, against, goal in GOALS:
        cells = []
        for n in names:
            mine = times[n][set_name]["ours"]
            if against.startswith("ours on "):
                theirs = times[n][against[len("ours on "):]]["ours"]
            else:
                theirs = times[n][set_name][against]
            ratio = median_ratio(mine, theirs)
            cells.append(f"{ratio:.2f} {'met' if ratio <= goal else 'missed'}")
        lines.append(f"| {set_name} | {against} | ≤ {goal:.1f} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--processes", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--readme")
    parser.add_argument("builds", nargs="+", help="NAME=BUILD_DIR")
    args = parser.parse_args()
    builds = [tuple(b.split("=", 1)) for b in args.builds]
    cpu = int(os.environ.get("ORVANTA_BENCH_CPU", max(os.sched_getaffinity(0))))

    times = run_times(builds, args.processes, args.rounds, cpu)
    counts = run_instructions(builds, cpu)
    parts = [f"{args.processes} processes of {args.rounds} rounds each, taken in turns, pinned to core {cpu}; "
             + ("instructions by callgrind." if counts else "no instructions: valgrind is not installed.")]
    for kind in ("text", "real"):
        for name, _ in builds:
            parts.append(table(kind, name, times, counts))
    parts.append(goals(builds, times))
    tables = "\n\n".join(parts)
    print(tables)

    if args.readme:
        with open(args.readme, encoding="utf-8") as f:
            readme = f.read()
        start, stop = readme.index(BEGIN) + len(BEGIN), readme.index(END)
        with open(args.readme, "w", encoding="utf-8") as f:
            f.write(readme[:start] + "\n" + tables + "\n" + readme[stop:])
        print(f"written into {args.readme}", file=sys.stderr)


if __name__ == "__main__":
    main()
