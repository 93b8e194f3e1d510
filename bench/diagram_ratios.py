#!/usr/bin/env python3
"""Our diagram frame over QCustomPlot's, from one run of diagram_bench in JSON:

    diagram_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \\
        --benchmark_format=json | bench/diagram_ratios.py

Each ratio is of the median times of the same scene (error bars, pixel ratio) in that run.
"""
import json
import statistics
import sys


def main():
    runs = json.load(sys.stdin)["benchmarks"]
    times = {}
    for r in runs:
        if r.get("run_type") != "iteration":
            continue
        name, _, scene = r["run_name"].partition("/")
        times.setdefault((name, scene), []).append(r["real_time"])
    median = {k: statistics.median(v) for k, v in times.items()}
    scenes = sorted({s for (_, s) in median})
    print(f"{'scene':<20} {'ours ms':>8} {'replot':>8} {'toPainter':>9} {'/replot':>8} {'/toPainter':>10}")
    for s in scenes:
        ours = median.get(("BM_ZepoDiagram", s))
        replot = median.get(("BM_QCustomPlotReplot", s))
        painter = median.get(("BM_QCustomPlotToPainter", s))
        if not (ours and replot and painter):
            continue
        print(f"{s:<20} {ours:8.3f} {replot:8.3f} {painter:9.3f} {ours / replot:8.2f} {ours / painter:10.2f}")


if __name__ == "__main__":
    main()
