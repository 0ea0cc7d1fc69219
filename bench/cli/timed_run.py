#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one command, its output thrown away, and prints what it cost:
processor seconds (user and system, the command's own and its children's)
and elapsed seconds, to the millisecond, where /usr/bin/time gives
hundredths, too coarse for runs of a tenth of a second. (Not the peak
memory: a child forked from Python starts with Python's pages and keeps
their count as its peak.)

    timed_run.py [--stdin FILE] COMMAND [ARGUMENT...]
"""
import os
import subprocess
import sys
import time


def main(arguments):
    stdin = subprocess.DEVNULL
    if arguments[:1] == ["--stdin"]:
        stdin = open(arguments[1], "rb")
        arguments = arguments[2:]
    start = time.perf_counter()
    child = subprocess.Popen(arguments, stdin=stdin, stdout=subprocess.DEVNULL)
    # wait4 gives the child's own usage, not the sum over every child this
    # script has had.
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{arguments[0]} failed with exit status {child.returncode}")
    print(f"{usage.ru_utime + usage.ru_stime:.3f} {elapsed:.3f}")


if __name__ == "__main__":
    main(sys.argv[1:])
