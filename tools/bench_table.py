#!/usr/bin/env python3
"""Prints the table of engine figures from the JSON results of the benchmark programs.

Usage: bench_table.py RESULTS_FOLDER  (one <program>.json per benchmark program)
Exits 1 when a goal is not met or a benchmark failed, so that a script can tell.
"""
import json
import pathlib
import re
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        for run in json.loads(path.read_text()).get("benchmarks", []):
            base = re.split(r"/(?:iterations|min_time|manual_time|repeats)", run["run_name"])[0]
            aggregate = run.get("aggregate_name")
            if run.get("run_type") == "aggregate" and aggregate != "median":
                continue
            entry = runs.setdefault(base, {})
            # The median when there are repetitions, else the single run.
            if aggregate == "median" or "value" not in entry:
                entry["value"] = run
            if run.get("error_occurred"):
                entry["error"] = run.get("error_message", "failed")
    return runs


def seconds(runs, name):
    run = runs.get(name, {}).get("value")
    if not run or run.get("error_occurred"):
        return None
    return run["real_time"] * UNIT[run.get("time_unit", "ns")]


def counter(runs, name, key):
    run = runs.get(name, {}).get("value")
    return None if not run or key not in run else float(run[key])


def main():
    runs = load(sys.argv[1])
    rows = []
    ok = True

    def row(figure, measured, text, goal, met):
        nonlocal ok
        if measured is None:
            rows.append((figure, "not measured", goal, "-"))
            ok = False
            return
        ok = ok and met
        rows.append((figure, text, goal, "yes" if met else "NO"))

    def ratio(a, b):
        return None if a is None or b is None or b == 0 else a / b

    step = seconds(runs, "ShippedLevel")
    row("one World::Step, shipped level 11, headless", step,
        f"{step * 1e6:.1f} us" if step else "", "<= 167 us", step is not None and step <= 167e-6)

    scale = ratio(seconds(runs, "FrameCost/10000"), seconds(runs, "FrameCost/1000"))
    row("frame cost, 10,000 items vs 1,000", scale, f"{scale:.1f}x" if scale else "",
        "<= 12x", scale is not None and scale <= 12)

    for items, goal in ((1000, None), (10000, 20)):
        bare = ratio(seconds(runs, f"FrameCost/{items}"), seconds(runs, f"BareLoop/{items}"))
        row(f"frame cost vs a bare loop, {items:,} items", bare, f"{bare:.1f}x" if bare else "",
            f"<= {goal}x" if goal else "-", bare is not None and (goal is None or bare <= goal))

    for items in (1000, 10000):
        name = f"TriggerDetection/bullet/{items}"
        faster = ratio(seconds(runs, name), seconds(runs, f"TriggerDetection/ours/{items}"))
        if "error" in runs.get(name, {}):
            faster = None
        entries = counter(runs, f"TriggerDetection/ours/{items}", "entries")
        row(f"trigger detection vs Bullet's dbvt, {items:,} items", faster,
            f"{faster:.1f}x faster ({entries:.0f} entries on both)" if faster else "",
            ">= 2x faster", faster is not None and faster >= 2)

    steady = runs.get("ShippedLevel", {})
    allocations = counter(runs, "ShippedLevel", "steady_allocs")
    if "error" in steady:
        match = re.search(r"allocated (\d+) times", steady["error"])
        allocations = int(match.group(1)) / 600 if match else None
    row("heap allocations a steady frame (600-1200), headless", allocations,
        f"{allocations:.3f} a frame" if allocations is not None else "", "0",
        allocations == 0)

    # The window figures: the real renderer off screen (bench_window_frame). A failed run says
    # its counts in its error message.
    def failed_count(name, pattern):
        match = re.search(pattern, runs.get(name, {}).get("error", ""))
        return int(match.group(1)) / 600 if match else None

    for name, mode in (("SceneWalks/headless", "headless"), ("WindowShippedLevel", "window")):
        walks = counter(runs, name, "scene_walks")
        if "error" in runs.get(name, {}):
            walks = failed_count(name, r"walked the scene (\d+) times")
        row(f"scene walks a frame (600-1200), {mode}", walks,
            f"{walks:.3f} a frame" if walks is not None else "", "0", walks == 0)

    window = counter(runs, "WindowShippedLevel", "steady_allocs")
    if "error" in runs.get("WindowShippedLevel", {}):
        window = failed_count("WindowShippedLevel", r"allocated (\d+) times")
    draws = counter(runs, "WindowShippedLevel", "draws")
    row("heap allocations a steady frame (600-1200), window", window,
        (f"{window:.3f} a frame" + (f" ({draws:.0f} draws a frame)" if draws else ""))
        if window is not None else "", "0", window == 0)

    load_time = seconds(runs, "LevelLoad/generated_1000")
    row("level load, 1,000 items", load_time, f"{load_time * 1e3:.2f} ms" if load_time else "",
        "<= 2 ms", load_time is not None and load_time <= 2e-3)

    # Judged on the clear right after the layout; the clear from an emptied cache is shown
    # beside it: it sets both sizes on main memory alike, so it shows how the work grows.
    small, large = seconds(runs, "TrackClearHot/1000"), seconds(runs, "TrackClearHot/10000")
    clear = ratio(large, small)
    cold_small = seconds(runs, "TrackClearCold/1000")
    cold_large = seconds(runs, "TrackClearCold/10000")
    from_cold = ratio(cold_large, cold_small)
    text = f"{clear:.1f}x ({small * 1e3:.2f} ms, {large * 1e3:.1f} ms)" if clear else ""
    if clear and from_cold:
        text += (f"; from a cold cache {from_cold:.1f}x"
                 f" ({cold_small * 1e3:.2f} ms, {cold_large * 1e3:.1f} ms)")
    row("clearing a track, 10,000 items vs 1,000", clear, text,
        "<= 12x (linear)", clear is not None and clear <= 12)

    cold = seconds(runs, "ColdStart")
    row("cold start in process (content, scene, first level)", cold,
        f"{cold * 1e3:.1f} ms" if cold else "", "<= 400 ms", cold is not None and cold <= 0.4)

    widths = [max(len(r[i]) for r in rows + [("figure", "measured", "goal", "met")])
              for i in range(4)]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print()
    print(line(("figure", "measured", "goal", "met")))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
