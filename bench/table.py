#!/usr/bin/env python3
"""Prints the benchmark figures of one ./bench run as one Markdown table.

Arguments: the folder holding the Google Benchmark JSON files and the idle
scripts' output lines."""
import json
import re
import sys
from pathlib import Path

out = Path(sys.argv[1])


def medians(name):
    """Real time in ms of each benchmark: the median where it was repeated."""
    data = json.loads((out / f"{name}.json").read_text())
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[b["run_name"]] = b["real_time"] * scale
    return times


def base(times, prefix):
    return next(v for k, v in times.items() if k.startswith(prefix))


def median_counter(name, counter):
    """A benchmark's own median (a counter), taken from its median aggregate."""
    data = json.loads((out / f"{name}.json").read_text())
    return next(b[counter] for b in data["benchmarks"] if b.get("aggregate_name") == "median")


wad, dm, wp = medians("bench_wad"), medians("bench_drawmap"), medians("bench_wallprev")
enter_native = median_counter("bench_enter", "median_ms")
rows = []
# A durable save syncs twice (the file, then the folder that names it).  The
# row against one write and sync keeps its target, so that figures of earlier
# runs compare; the row against the plainest durable replacement of the same
# bytes shows what the second sync and the rename cost.
for what, ours, raw, how, target in (
        ("Open E1M5 (directory, level, catalogs)", "BM_OpenLevel", "BM_RawRead", "raw read", "<= 2x"),
        ("Save E1M5 (PWAD, synced)", "BM_SaveLevel", "BM_RawWrite", "raw write + sync", "<= 2x"),
        ("Save E1M5 (PWAD, synced), durable", "BM_SaveLevel", "BM_DurableReplace",
         "temporary file, sync, rename, folder sync", "<= 2x")):
    o, r = base(wad, ours), base(wad, raw)
    rows.append((what, f"{o:.2f} ms", f"{how} of the same bytes {r:.2f} ms", f"{o / r:.2f}x", target))
load, draw = base(dm, "BM_Load"), base(dm, "BM_Drawmap")
rows.append(("drawmap of E1M5", f"{draw:.2f} ms", f"loading E1M5 {load:.2f} ms", f"{draw / load:.2f}x", "<= 2 ms"))
rows.append(("runkaz of E1M5 to the first frame", f"{base(dm, 'BM_Runkaz'):.2f} ms", "", "", ""))
rows.append(("Enter to E1M5 drawn (level screen to the map's picture, median in one session)", f"{enter_native:.2f} ms", "", "", ""))
rows.append(("Largest wall texture preview", f"{base(wp, 'BM_ComposeLargestWall'):.2f} ms",
             f"drawmap of E1M5 {draw:.2f} ms", f"{base(wp, 'BM_ComposeLargestWall') / draw:.2f}x", "<= 1 ms"))

idle = (out / "idle.txt").read_text()
FIGURES = r"(.*?): ([\d.]+) % of one core, ([\d.]+) wake-ups/s"
figures = {m.group(1): (float(m.group(2)), float(m.group(3))) for m in re.finditer(FIGURES, idle)}
peer = figures.get("eureka, E1M5 open, idle")


def idle_rows(label, key, cpu_target, wake_target, peer=None):
    if key not in figures:
        return
    cpu, wakes = figures[key]
    for what, ours, theirs, unit, target in (("Idle CPU", cpu, peer and peer[0], " %", cpu_target),
                                             ("Idle wake-ups", wakes, peer and peer[1], "/s", wake_target)):
        base = f"eureka {theirs:g}{unit}" if theirs is not None else ""
        ratio = f"{ours / theirs:.2f}x" if theirs else ""
        rows.append((f"{what}, {label} (10 s, Xvfb)", f"{ours:g}{unit}", base, ratio, target))


idle_rows("level screen", "idle level screen", "<= 1 %", "the cursor's blink")
idle_rows("E1M1 open", "E1M1 open, idle", "<= 0.05 %", "<= 1/s")
idle_rows("E1M5 open", "E1M5 open, idle", "<= 0.05 %", "<= 1/s", peer)
for m in re.finditer(r"(E1M\d) open, idle: .*?peak memory ([\d.]+) MB \(([\d.]+) MB on the level screen", idle):
    level, peak, before = m.groups()
    rows.append((f"Peak memory, {level} open", f"{peak} MB", f"level screen {before} MB",
                 f"{float(peak) / float(before):.2f}x", "<= 32 MB"))

# The browser page's figures (bench/web.py), where the page could be measured.
web = (out / "web.txt").read_text() if (out / "web.txt").exists() else ""
webfig = {k: float(v) for k, v in re.findall(r"web: (.*?) ([\d.]+) (?:ms|%)", web)}
# A figure the page could not give (a browser that stalled, say) leaves its
# row out instead of losing the whole table.
stored = re.search(r"kaz\.inf stored in the browser's storage meanwhile, not waited for, ([\d.]+) ms", web)
if "page load to the level screen" in webfig:
    rows.append(("Page load to the level screen (Chromium, IWAD cached)",
                 f"{webfig['page load to the level screen']:.0f} ms", "", "", ""))
if "Enter to E1M5 drawn" in webfig and stored:
    # Two native baselines: runkaz (load, first frame, Esc, unload), the
    # native figure the table had before the page; and the very same steps
    # (Enter on the level screen, kaz.inf written in memory as the page
    # writes it, the level loaded, drawn and its picture rendered).
    enter, runkaz = webfig["Enter to E1M5 drawn"], base(dm, "BM_Runkaz")
    rows.append(("Enter to E1M5 drawn (Chromium)", f"{enter:.1f} ms",
                 f"native runkaz of E1M5 {runkaz:.2f} ms; the page's kaz.inf stored meanwhile "
                 f"({float(stored.group(1)):.1f} ms), not waited for", f"{enter / runkaz:.2f}x", "<= 3x"))
    rows.append(("Enter to E1M5 drawn (Chromium), against the same steps natively", f"{enter:.1f} ms",
                 f"native Enter to E1M5 drawn {enter_native:.2f} ms", f"{enter / enter_native:.2f}x",
                 "<= 3x"))
for what, key in (("level screen", "idle level screen"), ("E1M5 open", "idle editor E1M5")):
    everything = re.search(key + r" .*?all the browser's processes ([\d.]+) %", web)
    if key in webfig and everything:
        rows.append((f"Idle CPU, {what} (Chromium tab, 10 s)", f"{webfig[key]:.2f} %",
                     f"all the browser's processes {everything.group(1)} %", "", "<= 1 %"))
sizes = dict(re.findall(r"web: (kaz\.\w+) \d+ bytes, (\d+) gzipped", web))
if "kaz.wasm" in sizes and "kaz.js" in sizes:
    rows.append(("kaz.wasm and kaz.js, gzipped", f"{int(sizes['kaz.wasm']) / 1024:.0f} KB + "
                 f"{int(sizes['kaz.js']) / 1024:.0f} KB", "", "", ""))
if web and not webfig:
    print("(the browser page gave no figures this run)")

print("| Figure | KAZ | Baseline, same run | Ratio | Target |")
print("|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
