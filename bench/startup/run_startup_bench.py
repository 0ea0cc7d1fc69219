#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up benchmark of the main window.

Times each program from process start to the main window's first flushed
paint, and reads its peak resident memory, against a bare Qt Widgets program
with a window of the same kinds of controls (baseline_window.cpp, built with
the program as the target baseline_window). Both run under the offscreen platform and under an
Xvfb X server, alternately, and the medians are reported as ratios.

    bench/startup/run_startup_bench.py [--build BUILD] [--runs N]

Targets: time ratio at most 1.3, memory ratio at most 1.2.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TIME_TARGET = 1.3
MEMORY_TARGET = 1.2


def start_xvfb():
    """Starts an Xvfb server on a free display; returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + display


def run_once(program, env):
    """Returns (seconds to first paint, peak RSS in KiB) of one run."""
    start = time.monotonic_ns()
    child = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    child.stdout.close()
    marks = [line.split()[1] for line in output.splitlines()
             if line.startswith("first-paint-ns ")]
    if child.returncode != 0 or not marks:
        raise RuntimeError(f"{program} ended with {child.returncode} and no first paint")
    return (int(marks[0]) - start) / 1e9, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    args.program = os.path.join(args.build, "bench", "startup", "startup_probe")
    baseline = os.path.join(args.build, "bench", "startup", "baseline_window")
    for needed in (args.program, baseline):
        if not os.access(needed, os.X_OK):
            sys.exit(f"no program at {needed}: build the startup_probe and baseline_window targets first")

    with tempfile.TemporaryDirectory() as workdir:
        home = os.path.join(workdir, "home")
        os.mkdir(home)
        base_env = dict(os.environ, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"))
        server, display = start_xvfb()
        try:
            platforms = {
                "offscreen": dict(base_env, QT_QPA_PLATFORM="offscreen"),
                "xvfb": dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=display),
            }
            failed = False
            for name, env in platforms.items():
                # One warm-up run each fills the file cache.
                run_once(args.program, env)
                run_once(baseline, env)
                results = {"program": [], "baseline": []}
                for _ in range(args.runs):
                    results["program"].append(run_once(args.program, env))
                    results["baseline"].append(run_once(baseline, env))
                seconds = {k: statistics.median(t for t, _ in v) for k, v in results.items()}
                memory = {k: statistics.median(m for _, m in v) for k, v in results.items()}
                time_ratio = seconds["program"] / seconds["baseline"]
                memory_ratio = memory["program"] / memory["baseline"]
                print(f"{name:9s} first paint: program {seconds['program'] * 1000:7.1f} ms, "
                      f"baseline {seconds['baseline'] * 1000:7.1f} ms, ratio {time_ratio:.2f} "
                      f"(target {TIME_TARGET})")
                print(f"{name:9s} peak memory: program {memory['program'] / 1024:7.1f} MiB, "
                      f"baseline {memory['baseline'] / 1024:7.1f} MiB, ratio {memory_ratio:.2f} "
                      f"(target {MEMORY_TARGET})")
                failed |= time_ratio > TIME_TARGET or memory_ratio > MEMORY_TARGET
        finally:
            server.terminate()
            server.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
