#!/usr/bin/env python3
"""Ratios of median times from one run of a benchmark in JSON, for pairs of benchmark names:

    formula_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \\
        --benchmark_format=json | bench/median_ratios.py BM_Zepo/short:BM_Muparser/short

A pair is "numerator:denominator"; without pairs it prints every median.
"""
import json
import statistics
import sys


def main():
    runs = json.load(sys.stdin)["benchmarks"]
    times = {}
    for r in runs:
        if r.get("run_type") == "iteration":
            times.setdefault(r["run_name"], []).append(r["real_time"])
    median = {k: statistics.median(v) for k, v in times.items()}
    unit = {r["run_name"]: r.get("time_unit", "ns") for r in runs}
    if len(sys.argv) == 1:
        for name, m in median.items():
            print(f"{name:<50} {m:12.3f} {unit[name]}")
        return
    for pair in sys.argv[1:]:
        top, _, bottom = pair.partition(":")
        if top not in median or bottom not in median:
            print(f"{pair}: missing", file=sys.stderr)
            continue
        print(f"{top:<36} {median[top]:12.3f} {unit[top]:>2}  / {bottom:<36} "
              f"{median[bottom]:12.3f} {unit[bottom]:>2}  = {median[top] / median[bottom]:6.2f}")


if __name__ == "__main__":
    main()
