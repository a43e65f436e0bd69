"""Summarises bench/windows/run.sh's results: start medians and ratios, idle CPU and keystroke medians."""
import statistics
import sys


def fields(line):
    return dict(part.split("=", 1) for part in line.split()[1:] if "=" in part)


starts, huge = [], []
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("start "):
        starts.append(fields(line))
    elif line.startswith("huge "):
        huge.append(fields(line))

for mode in ("cold", "warm"):
    pairs = [(float(s["empty_ms"]), float(s["orvanta_ms"])) for s in starts
             if s.get("mode") == mode and s.get("empty_ms") and s.get("orvanta_ms")]
    if not pairs:
        continue
    empty = statistics.median(e for e, _ in pairs)
    orvanta = statistics.median(o for _, o in pairs)
    ratio = statistics.median(o / e for e, o in pairs)
    print(f"start {mode}, {len(pairs)} pairs: empty window {empty:.0f} ms, orvanta.exe {orvanta:.0f} ms (medians to "
          f"the window mapped); ratio of medians {orvanta / empty:.3f}, median of per-pair ratios {ratio:.3f} "
          f"(goal <= 1.15)")
for h in huge:
    keys = [float(k) for k in h.get("key_ms", "").split(",") if k]
    median = f"{statistics.median(keys):.1f} ms" if keys else "none"
    print(f"{h['kib']} KiB in {h['box']}: paste {h.get('fill_ms', '?')} ms, idle CPU {h.get('idle_cpu_percent', '?')} % "
          f"over 10 s (goal <= 1 %), keystroke median {median} of {len(keys)} (goal <= 50 ms)")
