#!/usr/bin/env python3
"""Prints the table of the game's performance figures from the benchmark programs' JSON results.

Usage: bench_table.py RESULTS_FOLDER  (one <program>.json per benchmark program)

Each figure is shown as min / median / max over the repetitions of one run (the programs run
their benchmarks interleaved at random, so both sides of a ratio share the machine's load); a
ratio is taken repetition by repetition. The goal is judged on the median. Every row says how it
was measured. Exits 1 when a goal is not met or a figure is missing, so that a script can tell.
"""
import json
import pathlib
import re
import statistics
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    """Benchmark name -> {"runs": [per-repetition run], "error": message}."""
    found = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        text = path.read_text()
        # A program whose benchmarks a filter left out writes nothing.
        if not text.strip():
            continue
        for run in json.loads(text).get("benchmarks", []):
            if run.get("run_type") == "aggregate":
                continue
            base = re.split(r"/(?:iterations|min_time|manual_time|repeats)", run["run_name"])[0]
            entry = found.setdefault(base, {"runs": []})
            if run.get("error_occurred"):
                entry["error"] = run.get("error_message", "failed")
            else:
                entry["runs"].append(run)
    return found


class Figures:
    def __init__(self, found):
        self.found = found

    def times(self, name):
        runs = self.found.get(name, {}).get("runs", [])
        return [r["real_time"] * UNIT[r.get("time_unit", "ns")] for r in runs] or None

    def counters(self, name, key):
        runs = self.found.get(name, {}).get("runs", [])
        values = [float(r[key]) for r in runs if key in r]
        return values or None

    def label(self, name):
        runs = self.found.get(name, {}).get("runs", [])
        return runs[0].get("label", "") if runs else ""

    def error(self, name):
        return self.found.get(name, {}).get("error")


def ratios(a, b):
    if not a or not b:
        return None
    return [x / y for x, y in zip(a, b) if y]


def spread(values, scale=1.0, unit="", digits=1):
    """'min / median / max unit' (or one value)."""
    if not values:
        return ""
    fmt = lambda v: f"{v * scale:,.{digits}f}"
    if len(values) == 1:
        return fmt(values[0]) + unit
    return f"{fmt(min(values))} / {fmt(statistics.median(values))} / {fmt(max(values))}{unit}"


def main():
    figures = Figures(load(sys.argv[1]))
    rows = []
    ok = True

    def row(figure, values, text, goal, met, how):
        nonlocal ok
        if values is None:
            rows.append((figure, "not measured", goal, "-", how))
            ok = False
            return
        ok = ok and met
        rows.append((figure, text, goal, "yes" if met else "NO", how))

    def median(values):
        return statistics.median(values) if values else None

    # The window: the real renderer off screen (bench_window_frame).
    window = figures.times("WindowShippedLevel")
    renderer = figures.label("WindowShippedLevel") or "the machine's GL"
    frames = figures.counters("WindowShippedLevel", "frames")
    row("window frame, last shipped level, 540x960", window, spread(window, 1e3, " ms", 2),
        "<= 16.7 ms", window is not None and median(window) <= 16.7e-3,
        f"bench_window_frame WindowShippedLevel: median frame (events, step, swap) of the "
        f"{frames[0]:.0f} frames from gameplay start to result, greedy player, hidden window on "
        f"{renderer}" if frames else "bench_window_frame WindowShippedLevel")

    scale = ratios(figures.times("WindowFrame/10000"), figures.times("WindowFrame/1000"))
    row("window frame, 10,000 vs 1,000 items", scale, spread(scale, unit="x", digits=2),
        "<= 1.3x", scale is not None and median(scale) <= 1.3,
        "bench_window_frame WindowFrame/N: median of 600 frames of a generated track after the "
        "reveal; ratio repetition by repetition")

    draws = figures.counters("WindowShippedLevel", "max_draws")
    typical = figures.counters("WindowShippedLevel", "draws")
    row("draw calls a frame, last shipped level", draws,
        f"{max(draws):.0f} at most, {median(typical):.0f} median" if draws and typical else "",
        "<= 50", draws is not None and max(draws) <= 50,
        "bench_window_frame WindowShippedLevel: the renderer's draw count of every frame, start "
        "to result")

    allocs = figures.counters("WindowShippedLevel", "allocs")
    driver = figures.counters("WindowShippedLevel", "driver_allocs")
    threads = figures.counters("WindowShippedLevel", "thread_allocs")
    text = ""
    if allocs is not None:
        text = f"{max(allocs):.0f} in the level"
        if driver:
            text += f"; driver's share {median(driver):.1f} a frame"
        if threads:
            text += f", its threads {median(threads):.1f} a frame"
    row("heap allocations, window, last shipped level", allocs, text, "0 (the program's)",
        allocs is not None and max(allocs) == 0,
        "bench_window_frame WindowShippedLevel: malloc, calloc, realloc and operator new on the "
        "main thread from gameplay start to result, put down to the program or to a library "
        "(the GL driver, SDL) by their caller")

    every = figures.counters("WindowLevelAllocations", "allocs")
    every_error = figures.error("WindowLevelAllocations")
    if every_error:
        match = re.search(r"allocated (\d+) times", every_error)
        every = [float(match.group(1))] if match else None
    every_driver = figures.counters("WindowLevelAllocations", "driver_allocs")
    every_text = ""
    if every is not None:
        every_text = f"{every[0]:.0f}"
        if every_error:
            every_text += f" ({every_error.split('): ', 1)[-1][:60]}...)"
        if every_driver:
            every_text += f"; driver's share {every_driver[0]:.1f} a frame"
    row("heap allocations, window, every shipped level and a retry", every, every_text,
        "0 (the program's)", every is not None and every[0] == 0,
        "bench_window_frame WindowLevelAllocations: as the row above, every level in play order "
        "on one window game from gameplay start to result, then the last level again")

    # Headless (bench_frame_cost).
    step = figures.times("ShippedLevel")
    row("one World::Step, last shipped level, headless", step, spread(step, 1e6, " us"),
        "<= 167 us", step is not None and median(step) <= 167e-6,
        "bench_frame_cost ShippedLevel: median step from gameplay start to result, greedy "
        "player, fixed 60 Hz clock")

    for items in (10000, 30000):
        scale = ratios(figures.times(f"FrameCost/{items}"), figures.times("FrameCost/1000"))
        row(f"headless frame, {items:,} vs 1,000 items", scale, spread(scale, unit="x", digits=2),
            "<= 1.5x", scale is not None and median(scale) <= 1.5,
            "bench_frame_cost FrameCost/N: mean World::Step over 600 frames of a generated "
            "track after the reveal; ratio repetition by repetition")

    bare = ratios(figures.times("FrameCost/10000"), figures.times("BareLoop/10000"))
    row("headless frame vs a bare loop, 10,000 items", bare, spread(bare, unit="x"), "<= 8x",
        bare is not None and median(bare) <= 8,
        "FrameCost/10000 against BareLoop/10000: a loop testing every item's position against "
        "the door once a frame")

    levels = figures.counters("LevelAllocations", "allocs")
    error = figures.error("LevelAllocations")
    if error:
        match = re.search(r"allocated (\d+) times", error)
        levels = [float(match.group(1))] if match else None
    count = figures.counters("LevelAllocations", "levels")
    row("heap allocations, every shipped level and a retry, headless", levels,
        f"{levels[0]:.0f}" + (f" ({error.split('): ', 1)[-1][:60]}...)" if error else "")
        if levels is not None else "", "0", levels is not None and levels[0] == 0,
        "bench_frame_cost LevelAllocations: every allocation (malloc level) from each level's "
        "gameplay start to its result, then again after a retry, all levels in play order"
        + (f" ({count[0]:.0f})" if count else ""))

    for name, mode in (("SceneWalks/headless", "headless"), ("WindowShippedLevel", "window")):
        walks = figures.counters(name, "scene_walks")
        row(f"scene walks, last shipped level, {mode}", walks,
            f"{max(walks):.0f} in the level" if walks else "", "0",
            walks is not None and max(walks) == 0,
            f"bench_window_frame {name}: Scene::WalkCount from gameplay start to result")

    # Level loads (bench_level_load).
    build = figures.times("LevelBuild/generated_1000")
    allocs = figures.counters("LevelBuild/generated_1000", "allocs")
    row("level build, 1,000 new items (emptied pools)", build,
        spread(build, 1e3, " ms", 2) + (f" ({allocs[0] / 1e3:.1f} allocations an item)"
                                        if allocs else ""), "<= 2 ms",
        build is not None and median(build) <= 2e-3,
        "bench_level_load LevelBuild/generated_1000: request to the end of the start frame, "
        "after the finished track's items were destroyed (the placer's pool emptied) and a "
        "frame let go of their memory, so every item is built new; allocations counted in a "
        "load of their own, outside the clock")
    fresh = figures.times("LevelBuild/generated_1000/fresh_process")
    allocs = figures.counters("LevelBuild/generated_1000/fresh_process", "allocs")
    row("level build, 1,000 new items (fresh process)", fresh,
        spread(fresh, 1e3, " ms", 2) + (f" ({allocs[0] / 1e3:.1f} allocations an item)"
                                        if allocs else ""), "<= 2 ms",
        fresh is not None and median(fresh) <= 2e-3,
        "bench_level_load LevelBuild/generated_1000/fresh_process: a new process per load "
        "(the program started again), its level played once on an empty track, then the "
        "1,000-item track requested: request to the end of the start frame, the first items "
        "the process builds (their memory touched for the first time)")
    reuse = figures.times("LevelLoad/generated_1000")
    row("level load, 1,000 items reused (a retry)", reuse, spread(reuse, 1e3, " ms", 2),
        "<= 2 ms", reuse is not None and median(reuse) <= 2e-3,
        "bench_level_load LevelLoad/generated_1000: request to the end of the start frame, the "
        "finished run's items standing")

    # Triggers (bench_physics_broadphase).
    for items in (1000, 10000, 30000):
        ours = figures.times(f"TriggerDetection/ours/{items}")
        for other, goal, needed in (("bullet", ">= 2x faster", 2.0), ("box2d", "faster", 1.0)):
            name = f"TriggerDetection/{other}/{items}"
            faster = None if figures.error(name) else ratios(figures.times(name), ours)
            met = faster is not None and median(faster) >= needed and median(faster) > 1.0
            row(f"triggers vs {'Bullet' if other == 'bullet' else 'Box2D'}, {items:,} items",
                faster, spread(faster, unit="x", digits=2) if faster else "", goal, met,
                "bench_physics_broadphase: one step of the door at 0.1 units a step, 3,000 "
                "steps, same entries on both; " +
                ("btDbvtBroadphase optimised once after the build" if other == "bullet"
                 else "b2BroadPhase with a contact list, as Box2D's contact manager"))

    # Posing people in the window (bench_body_pose).
    table, angles = figures.times("BodyPose/table/100"), figures.times("BodyPose/angles/100")
    posing = ratios(angles, table)
    row("posing a body from its motion's table vs from the angles", posing,
        f"{spread(posing, unit='x', digits=2)} ({median(table) * 1e9 / 100:.0f} ns a body)"
        if posing else "", "faster", posing is not None and median(posing) > 1.0,
        "bench_body_pose BodyPose/{table,angles}/100: 100 people (both postures, five "
        "motions), each posed once an iteration at its own time; the angles side is a frame's "
        "work before the tables (six Euler-to-quaternion turns a body)")

    # Clearing a track, judged from a cold cache (both sizes on main memory alike).
    cold_small, cold_large = figures.times("TrackClearCold/1000"), figures.times("TrackClearCold/10000")
    clear = ratios(cold_large, cold_small)
    text = ""
    if clear:
        text = (f"{spread(clear, unit='x')} ({median(cold_small) * 1e6 / 1000:.2f} us an item at "
                f"1,000, {median(cold_large) * 1e6 / 10000:.2f} at 10,000)")
    row("clearing a track from a cold cache, 10,000 vs 1,000 items", clear, text,
        "<= 12x (linear)", clear is not None and median(clear) <= 12,
        "bench_track_clear TrackClearCold/N: TrackPlacer::Clear after writing 256 MB; "
        "TrackClearHot (in cache) is listed in the raw output")

    small = figures.counters("TrackClearInstructions/1000", "instructions_per_item")
    large = figures.counters("TrackClearInstructions/10000", "instructions_per_item")
    growth = ratios(large, small)
    row("clearing a track, instructions an item, 10,000 vs 1,000 items", growth,
        f"{growth[0]:.2f}x ({small[0]:,.0f} and {large[0]:,.0f} an item)" if growth else "",
        "<= 1.2x (linear work)", growth is not None and growth[0] <= 1.2,
        "tools/bench: TrackPlacer::Clear under callgrind (instructions retired, which neither "
        "the load nor the caches change), divided by the clears and the items")

    cold = figures.times("ColdStart")
    game = figures.counters("ColdStart", "game_ms")
    row("cold start to the first presented frame", cold,
        spread(cold, 1e3, " ms", 0) + (f" (the game's own count {median(game):.0f} ms)"
                                       if game else ""),
        "<= 300 ms", cold is not None and median(cold) <= 0.3,
        "bench_cold_start: a launcher starts the game's executable for one window frame and "
        "stops when the game reports the frame swapped; page and shader caches as they are")

    header = ("figure", "measured (min / median / max)", "goal", "met", "how it was measured")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
    line = lambda r: ("| " + " | ".join(c.ljust(w) for c, w in zip(r[:4], widths)) + " | "
                      + r[4] + " |")
    print()
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|---|")
    for r in rows:
        print(line(r))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
