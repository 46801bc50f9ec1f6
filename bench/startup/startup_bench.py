#!/usr/bin/env python3
"""Start-up time: from process start to the first frame on screen.

tolvane in production mode with the bundled app already unpacked, against a bare Qt Quick window showing
one text, in the same run; and the interpreter's own start-up (`python3 -c pass`) for reference. Both
programs print "First frame shown" when their first frame is swapped (tolvane with --debug). Run under a
display (xvfb-run):

    xvfb-run -a bench/startup/startup_bench.py BUILD_DIR [RUNS]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def first_frame(cmd, env, timeout=30):
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for line in proc.stderr:
            if "First frame shown" in line:
                return time.perf_counter() - start
            if time.perf_counter() - start > timeout:
                break
        raise RuntimeError("no first frame from %s" % cmd[0])
    finally:
        proc.kill()
        proc.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    tolvane = os.path.join(build, "host", "tolvane")
    bare = os.path.join(build, "bench", "startup", "bench_startup_bare")
    home = tempfile.mkdtemp(prefix="tolvane-bench-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache",
               XDG_CONFIG_HOME=home + "/config")
    env.setdefault("QT_QPA_PLATFORM", "xcb")
    env.pop("KORVEL_APP_ARCHIVE", None)
    first_frame([tolvane, "--debug"], env)  # unpacks the bundled app once
    times = {"tolvane (production, unpacked)": [], "bare Qt Quick window": [], "python3 -c pass": []}
    for _ in range(runs):
        times["tolvane (production, unpacked)"].append(first_frame([tolvane, "--debug"], env))
        times["bare Qt Quick window"].append(first_frame([bare], env))
        start = time.perf_counter()
        subprocess.run(["/usr/bin/python3", "-c", "pass"], check=True)
        times["python3 -c pass"].append(time.perf_counter() - start)
    for name, values in times.items():
        print("%-32s median %7.1f ms  min %7.1f ms  (%d runs)" % (
            name, statistics.median(values) * 1000, min(values) * 1000, len(values)))
    extra = statistics.median(times["tolvane (production, unpacked)"]) - statistics.median(times["bare Qt Quick window"])
    print("tolvane - bare window: %.1f ms (budget: python start-up %.1f ms + 100 ms)" % (
        extra * 1000, statistics.median(times["python3 -c pass"]) * 1000))


if __name__ == "__main__":
    main()
