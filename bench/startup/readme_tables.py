#!/usr/bin/env python3
"""The result tables of bench/startup/README.md from one run of run.sh.

  readme_tables.py RESULTS_DIR     (RESULTS_DIR/openbox/runs.txt and RESULTS_DIR/instructions/runs.txt)

Times and sizes are medians of the measured rounds with the median of the per-round ratios to bareqt; the click
figures are medians with the ratio of the medians (clicks are not paired by round); instructions are medians with
the paired ratio.
"""
import collections
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from summarize import num, parse  # noqa: E402

BASE = "bareqt"
# Programs that keep redrawing after the first frame under the window manager: their first pixels stand for it.
FIRST_PIXELS = {"galculator": "under the window manager galculator keeps redrawing for 200 ms after it gets the focus"}


def collect(path):
    values = collections.defaultdict(lambda: collections.defaultdict(dict))  # name -> metric -> round -> value
    clicks = collections.defaultdict(lambda: collections.defaultdict(list))  # name -> metric#k -> values
    order = []
    for row in parse(path):
        name, rnd = row["name"], row.get("round", "")
        if rnd.startswith("w"):
            continue
        if name not in order:
            order.append(name)
        for key, text in row.items():
            if "," in text or key.startswith(("click_", "back_")):
                parts = [num(x) for x in text.split(",")]
                if parts and parts[0] is not None:
                    clicks[name][key + "#1"].append(parts[0])
                clicks[name][key + "#2+"].extend(p for p in parts[1:] if p is not None)
                continue
            value = num(text)
            if value is not None and (row.get("ok") == "1" or key.endswith("_kb")):
                values[name][key][rnd] = value
    return order, values, clicks


def paired(values, name, key):
    mine, base = values[name].get(key, {}), values[BASE].get(key, {})
    ratios = [mine[r] / base[r] for r in mine if r in base and base[r] > 0]
    return statistics.median(ratios) if ratios else None


def cell(values, name, key, digits, scale=1.0):
    xs = list(values[name].get(key, {}).values())
    if not xs:
        return "NA"
    ratio = paired(values, name, key)
    median = statistics.median(xs) / scale
    text = f"{median:,.{digits}f}"
    return f"{text} (× {ratio:.2f})" if ratio is not None else text


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: readme_tables.py RESULTS_DIR")
    results = sys.argv[1]
    order, values, clicks = collect(os.path.join(results, "openbox", "runs.txt"))
    out = ["| program | window mapped, ms | first frame drawn, ms | CPU to the frame, ms | peak RSS, KiB | RssAnon, KiB |",
           "|---|---|---|---|---|---|"]
    notes = []
    for name in order:
        label = f"`{name}`" + (" (floor)" if name == BASE else "")
        cells = [cell(values, name, key, digits)
                 for key, digits in (("map_ms", 1), ("draw_ms", 1), ("cpu_draw_ms", 1), ("hwm_kb", 0), ("anon_kb", 0))]
        if name in FIRST_PIXELS:
            mark = "¹²³"[len(notes)]
            drawn = statistics.median(values[name]["draw_ms"].values())
            cells[1] = cell(values, name, "dmg1_ms", 1) + " " + mark
            notes.append(f"{mark} first pixels (`dmg1_ms`): {FIRST_PIXELS[name]}, so its \"drawn\" time "
                         f"({drawn:.0f} ms) measures that animation.")
        out.append(f"| {label} | " + " | ".join(cells) + " |")
    if notes:
        out += [""] + notes
    out += ["", "| program | box mapped #1, ms | box mapped #2+, ms | box drawn #1, ms | box drawn #2+, ms | back #1, ms | back #2+, ms |",
            "|---|---|---|---|---|---|---|"]
    keys = [f"{k}#{s}" for k in ("click_map_ms", "click_draw_ms", "back_ms") for s in ("1", "2+")]
    for name in order:
        if not clicks[name]:
            continue
        cells = []
        for key in keys:
            xs, base = clicks[name].get(key), clicks[BASE].get(key)
            if not xs:
                cells.append("NA")
                continue
            median = statistics.median(xs)
            ratio = f" (× {median / statistics.median(base):.2f})" if base else ""
            cells.append(f"{median:.1f}{ratio}")
        label = f"`{name}`" + (" (floor)" if name == BASE else "")
        out.append(f"| {label} | " + " | ".join(cells) + " |")
    instructions = os.path.join(results, "instructions", "runs.txt")
    if os.path.exists(instructions):
        order, values, _ = collect(instructions)
        out += ["", "| program | million instructions |", "|---|---|"]
        for name in order:
            label = f"`{name}`" + (" (floor)" if name == BASE else "")
            out.append(f"| {label} | {cell(values, name, 'ir', 1, 1e6)} |")
    print("\n".join(out))


if __name__ == "__main__":
    main()
