#!/usr/bin/env python3
"""Prints the figures that bench/run.sh collected as one table: name, ours, anchor, ratio, target.

    bench/report.py RESULTS_DIR

RESULTS_DIR holds one Google Benchmark JSON file per benchmark executable and startup.txt. Every figure
is printed: each benchmark's wall and CPU time and every counter it reports. A figure with an anchor (the
same work done by the reference in the same run) shows the anchor and the ratio; ANCHORS and TARGETS below
name them. A new benchmark needs no entry to appear; add one to compare it.
"""

import glob
import json
import os
import re
import sys

# Our benchmark (regular expression on its name) -> its anchor in the same run ({1} is the first group).
ANCHORS = [
    (r"BM_DecodeWhole/(\d+)", "BM_MsgpackCxxUnpack/{1}"),
    (r"BM_DecodeWholeWithoutFree/(\d+)", "BM_MsgpackCxxUnpack/{1}"),
    (r"BM_DecodeChunked/(\d+)", "BM_MsgpackCxxUnpack/{1}"),
    (r"BM_FirstFrame_Page1000Texts", "BM_FirstFrame_StaticQml1000Texts"),
    (r"BM_FirstFrame_Page1000Mixed", "BM_FirstFrame_StaticQml1000Mixed"),
    (r"BM_Memory_Page10000Mixed/(\d+)", "BM_Memory_StaticQml10000Mixed/{1}"),
    (r"BM_FirstFrame_Text(1MB\w+)", "BM_FirstFrame_QmlText{1}"),
    (r"BM_(List|Grid)FirstFrame/100000", "BM_{1}FirstFrame/1000"),
]
# Targets, by regular expression on the row's name (first match wins).
TARGETS = [
    (r"BM_Decode(Whole|Chunked)/\d+ (wall|cpu)$", "ratio <= 1.5"),
    (r"BM_Decode(Whole|Chunked)/\d+ bytes_per_second$", "the same at 1, 10 and 100 MB"),
    (r"BM_DecodeWholeWithoutFree/\d+ (wall|cpu)$", "(decoding alone; the anchor frees too)"),
    (r"BM_FirstFrame_Page1000Texts wall$", "ratio <= 1.25"),
    (r"BM_FirstFrame_Page1000Texts gui_cpu_ms$", "ratio <= 2 (GUI thread)"),
    (r"BM_PatchOf100TextsToFrame wall$", "about 12 ms"),
    (r"BM_Memory_Page10000Mixed/\d+ rss_per_control_bytes$", "ratio <= 1.5"),
    (r"BM_FirstFrame_Text.* wall$", "< 100 ms"),
    (r"BM_FirstFrame_Text.* gui_cpu_ms$", "< 100 ms"),
    (r"BM_(List|Grid)FirstFrame/100000 (wall|cpu)$", "ratio <= 1.2"),
    (r"start-up to page frame beyond", "<= 150 ms"),
    (r"start-up to page frame wall$", "<= anchor + 150 ms"),
    (r"start-up to first frame wall$", "about the bare window"),
]
STANDARD = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
            "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}


def clean(name):
    name = re.sub(r"/(min_warmup_time|min_time|iterations|repeats):[^/]*", "", name)
    return re.sub(r"/(manual_time|real_time)$", "", name)


def load(results):
    rows = []  # (executable, name, figure, value, unit)
    for path in sorted(glob.glob(os.path.join(results, "*.json"))):
        exe = os.path.splitext(os.path.basename(path))[0]
        try:
            data = json.load(open(path))
        except (OSError, ValueError):
            rows.append((exe, "(no results)", "", None, ""))
            continue
        for b in data.get("benchmarks", []):
            name = clean(b["name"])
            if b.get("error_occurred"):
                rows.append((exe, name, "error", None, b.get("error_message", "")))
                continue
            unit = b.get("time_unit", "ns")
            rows.append((exe, name, "wall", b["real_time"], unit))
            rows.append((exe, name, "cpu", b["cpu_time"], unit))
            for key, value in b.items():
                if key not in STANDARD and isinstance(value, (int, float)):
                    rows.append((exe, name, key, value, ""))
    startup = os.path.join(results, "startup.txt")
    if os.path.exists(startup):
        medians = {}
        for line in open(startup):
            m = re.match(r"\s*(.+?)\s+median\s+([\d.]+) ms", line)
            if m:
                medians[m.group(1).strip()] = float(m.group(2))
        page = medians.get("tolvane start-up to page frame")
        first = medians.get("tolvane start-up to first frame")
        bare = medians.get("bare Qt Quick window")
        python = medians.get("python3 -c pass")
        if page is not None:
            rows.append(("startup", "start-up to page frame", "wall", page, "ms"))
        else:
            rows.append(("startup", "start-up to page frame", "error", None, "no result"))
        if first is not None:
            rows.append(("startup", "start-up to first frame", "wall", first, "ms"))
        if bare is not None and python is not None:
            rows.append(("startup", "bare window + python3 -c pass", "wall", bare + python, "ms"))
            if page is not None:
                rows.append(("startup", "start-up to page frame beyond the anchor", "wall", page - bare - python, "ms"))
        if bare is not None:
            rows.append(("startup", "bare Qt Quick window", "wall", bare, "ms"))
        cpu = medians.get("tolvane cpu to page frame")
        bare_cpu = medians.get("bare Qt Quick window cpu")
        python_cpu = medians.get("python3 -c pass cpu")
        if cpu is not None:
            rows.append(("startup", "start-up to page frame", "cpu", cpu, "ms"))
        if bare_cpu is not None and python_cpu is not None:
            rows.append(("startup", "bare window + python3 -c pass", "cpu", bare_cpu + python_cpu, "ms"))
        # The split of the page's start-up: each stage's time since the process started.
        medians_outside_stages = {"bare Qt Quick window", "bare Qt Quick window cpu"}
        for name, value in medians.items():
            if name.startswith("stage ") or (name.startswith("bare ") and name not in medians_outside_stages):
                rows.append(("startup", "start-up " + name, "wall", value, "ms"))
    return rows


def main():
    rows = load(sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench-results")
    values = {(name, figure): (value, unit) for _, name, figure, value, unit in rows}
    print("%-16s %-52s %14s %14s %7s  %s" % ("benchmark", "figure", "ours", "anchor", "ratio", "target"))
    for exe, name, figure, value, unit in rows:
        label = "%s %s" % (name, figure)
        if value is None:
            print("%-16s %-52s %14s" % (exe, label, "FAILED " + unit))
            continue
        anchor = None
        for pattern, template in ANCHORS:
            m = re.fullmatch(pattern, name)
            if m:
                anchor = values.get((template.replace("{1}", m.group(1) if m.groups() else ""), figure))
        if name == "start-up to page frame":
            anchor = values.get(("bare window + python3 -c pass", figure))
        if name == "start-up to first frame":
            anchor = values.get(("bare Qt Quick window", figure))
        target = next((t for p, t in TARGETS if re.search(p, label)), "")
        ours_text = "%.4g %s" % (value, unit)
        if anchor and anchor[0]:
            print("%-16s %-52s %14s %14s %6.2fx  %s" % (exe, label, ours_text, "%.4g %s" % anchor, value / anchor[0],
                                                        target))
        else:
            print("%-16s %-52s %14s %14s %7s  %s" % (exe, label, ours_text, "", "", target))


if __name__ == "__main__":
    main()
