#!/usr/bin/env python3
"""Start-up time: from process start to the first frame that shows the page.

tolvane in production mode (the bundled counter app, already unpacked) against its anchor, measured in the
same run: a bare Qt Quick window's first frame plus the interpreter's own start-up (`python3 -c pass`).
tolvane runs with KORVEL_STARTUP_TRACE=1: every stage prints "startup-mark NAME NANOSECONDS" (monotonic
clock) to standard error, the embedded Python program's bootstrap script included, so each stage is
timed from the moment the process was started here. The bare window prints the same mark for its first
frame. Run under a display (xvfb-run):

    xvfb-run -a bench/startup/startup_bench.py BUILD_DIR [RUNS]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

# The stages in the order they happen, and what they mean.
STAGES = [
    ("main", "host main() entered (dynamic loading, static initialisation)"),
    ("application", "QGuiApplication made (display connection)"),
    ("window", "main window and QML engine made, plugins registered"),
    ("boot scene loaded", "start-up scene loaded into the window"),
    ("window shown", "window manager plugin showed the window"),
    ("first frame", "first frame on screen (boot or blank screen)"),
    ("python program started", "app prepared (unpacked, folders), Python program asked to start"),
    ("interpreter ready", "interpreter initialised (started early in production mode)"),
    ("bootstrap script", "the program handed to the interpreter: bootstrap script starts"),
    ("program", "bootstrap script done, the program's module starts"),
    ("listening", "the Python program listens"),
    ("connecting", "first connection attempt"),
    ("connected", "client connected"),
    ("page message", "first page message received"),
    ("page built", "page message delivered (the session applied it)"),
    ("page sync", "the frame with the page starts: scene synchronised after polishing"),
    ("page rendered", "that frame rendered"),
    ("page frame", "first frame that shows the page"),
]
PAGE = "page frame"
# The bare window's marks, the same stages as tolvane's first ones.
BARE_STAGES = ["main", "application", "window", "boot scene loaded", "first frame"]


def run_marks(cmd, env, last, timeout=30):
    """Starts cmd and returns {mark: seconds since start} once `last` is marked."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    marks = {}
    try:
        for line in proc.stderr:
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "startup-mark":
                name = " ".join(parts[1:-1])
                marks.setdefault(name, (int(parts[-1]) - start) / 1e9)
                if name == last:
                    marks["cpu"] = process_cpu(proc.pid)
                    return marks
            if (time.monotonic_ns() - start) / 1e9 > timeout:
                break
        raise RuntimeError("no %r mark from %s (marks: %s)" % (last, cmd[0], sorted(marks)))
    finally:
        proc.kill()
        proc.wait()


def process_cpu(pid):
    """User and system CPU seconds the process (all its threads) has used so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def python_start(env):
    """Wall and CPU seconds of `python3 -c pass`."""
    start = time.monotonic_ns()
    before = os.times()
    subprocess.run(["/usr/bin/python3", "-c", "pass"], env=env, check=True)
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    return (time.monotonic_ns() - start) / 1e9, cpu


def line(name, values):
    print("%-34s median %7.1f ms  min %7.1f ms  (%d runs)" % (
        name, statistics.median(values) * 1000, min(values) * 1000, len(values)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    tolvane = [os.path.join(build, "host", "tolvane")]
    bare = [os.path.join(build, "bench", "startup", "bench_startup_bare")]
    home = tempfile.mkdtemp(prefix="tolvane-bench-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache",
               XDG_CONFIG_HOME=home + "/config", KORVEL_STARTUP_TRACE="1")
    env.setdefault("QT_QPA_PLATFORM", "xcb")
    env.pop("KORVEL_APP_ARCHIVE", None)
    env.pop("KORVEL_DEBUG", None)
    # As on a user's desktop: no interpreter settings (PYTHONDONTWRITEBYTECODE would make the embedded
    # interpreter compile the app's modules on every start).
    for name in [n for n in env if n.startswith("PYTHON")]:
        del env[name]
    # Unpacks the bundled app once, and warms the file cache for every program.
    run_marks(tolvane, env, PAGE)
    run_marks(bare, env, "first frame")
    python_start(env)

    stages = {name: [] for name, _ in STAGES}
    bare_stages = {name: [] for name in BARE_STAGES}
    pythons, cpu, bare_cpu, python_cpu = [], [], [], []
    for _ in range(runs):
        marks = run_marks(tolvane, env, PAGE)
        for name, values in stages.items():
            if name in marks:
                values.append(marks[name])
        cpu.append(marks["cpu"])
        marks = run_marks(bare, env, "first frame")
        for name, values in bare_stages.items():
            values.append(marks[name])
        bare_cpu.append(marks["cpu"])
        wall, python = python_start(env)
        pythons.append(wall)
        python_cpu.append(python)
    bare_frames = bare_stages["first frame"]

    line("tolvane start-up to page frame", stages[PAGE])
    line("tolvane start-up to first frame", stages["first frame"])
    line("bare Qt Quick window", bare_frames)
    line("python3 -c pass", pythons)
    # CPU time (all threads) until then: what a busy machine pays. Clock ticks, so 10 ms steps.
    line("tolvane cpu to page frame", cpu)
    line("bare Qt Quick window cpu", bare_cpu)
    line("python3 -c pass cpu", python_cpu)
    anchor = statistics.median(bare_frames) + statistics.median(pythons)
    ours = statistics.median(stages[PAGE])
    print("page frame - (bare window + python3 -c pass): %+.1f ms (target: at most +150 ms)" % ((ours - anchor) * 1000))
    print()
    print("Stages, time since the process was started (median; stages not reached in every run are left out):")
    for name, meaning in STAGES:
        values = stages[name]
        if len(values) == runs:
            print("  %-32s median %7.1f ms  min %7.1f ms  %s" % (
                "stage " + name, statistics.median(values) * 1000, min(values) * 1000, meaning))
    print()
    print("The bare window's stages:")
    for name in BARE_STAGES:
        values = bare_stages[name]
        print("  %-32s median %7.1f ms  min %7.1f ms" % (
            "bare " + name, statistics.median(values) * 1000, min(values) * 1000))


if __name__ == "__main__":
    main()
