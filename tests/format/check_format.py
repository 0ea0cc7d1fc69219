#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a C++ source file is not laid out as .clang-format says.

    check_format.py CLANG_FORMAT ROOT

Every .cpp and .h under ROOT is read (hidden folders and build folders left
out). Each file clang-format would change is named, with the command that
mends it; the exit status is 1 when there is one.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from source_tree import source_files  # noqa: E402


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    clang_format, root = argv[1], argv[2]
    files = list(source_files(root))
    unlaid = []
    # A few hundred files a call keeps the command line short.
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        run = subprocess.run([clang_format, "--style=file", "--dry-run", "--Werror"] + batch,
                             cwd=root, capture_output=True, text=True)
        if run.returncode != 0 and not run.stderr:
            print(f"{clang_format} failed with status {run.returncode}", file=sys.stderr)
            return 2
        for line in run.stderr.splitlines():
            if ": error: code should be clang-formatted" in line:
                unlaid.append(line.split(":", 1)[0])
    unlaid = sorted(set(unlaid))
    for name in unlaid:
        print(f"{name}: not laid out as .clang-format says; mend it with: clang-format -i {name}")
    print(f"{len(files)} files read, {len(unlaid)} not laid out")
    return 1 if unlaid else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
