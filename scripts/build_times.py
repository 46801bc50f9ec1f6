#!/usr/bin/env python3
"""Build time per target from a Ninja build folder: sums the steps of the last build in .ninja_log.

    scripts/build_times.py build [--cpu LOG]

Without --cpu the figures are the steps' wall times (on a busy machine they include waiting for a core).
--cpu LOG reads the CPU seconds that scripts/cpu_time_launcher.sh wrote per object instead.
"""
import argparse
import collections
import os
import re


def target_of(output):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        return m.group(1)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--cpu", help="CPU time log written by scripts/cpu_time_launcher.sh")
    args = parser.parse_args()

    steps = {}
    if args.cpu:
        with open(args.cpu) as log:
            for line in log:
                user, system, output = line.split(maxsplit=2)
                steps[output.strip()] = float(user) + float(system)
    else:
        with open(os.path.join(args.build_dir, ".ninja_log")) as log:
            for line in log:
                if line.startswith("#"):
                    continue
                start, end, _, output, _ = line.split("\t")
                steps[output] = (int(end) - int(start)) / 1000.0

    per_target = collections.defaultdict(lambda: [0.0, 0])
    for output, seconds in steps.items():
        target = target_of(output)
        if target is None:
            continue
        kind = "generated QML" if "/qmlcache/" in output else ""
        key = (target, kind)
        per_target[key][0] += seconds
        per_target[key][1] += 1

    total = sum(s for s, _ in per_target.values())
    count = sum(n for _, n in per_target.values())
    print(f"{'target':40} {'steps':>6} {'seconds':>9} {'share':>6}")
    for (target, kind), (seconds, n) in sorted(per_target.items(), key=lambda kv: -kv[1][0]):
        name = f"{target} ({kind})" if kind else target
        print(f"{name:40} {n:6d} {seconds:9.1f} {100 * seconds / total:5.1f}%")
    print(f"{'all compile steps':40} {count:6d} {total:9.1f}")


if __name__ == "__main__":
    main()
