#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every chronika-calc example in a Markdown file and compares its output.

Usage: check_readme_examples.py README.md CHRONIKA_CALC

An example is a line "$ chronika-calc ..." in a code block (indented by four
blanks, or fenced with ```); the lines under it, up to the next "$ " line or
the end of the block, are what the program prints, byte for byte, trailing
blanks included. A line "..." alone stands for any number of lines left out.
The command runs in the file's folder through bash, with the built
chronika-calc first on PATH, LC_ALL=C and TZ=UTC; standard error is shown
after standard output, as on a terminal.
"""

import os
import re
import subprocess
import sys


def code_blocks(lines):
    """Yields (first line number, lines) of each code block, indentation removed."""
    block, start, fenced = [], 0, False

    def finish():
        while block and block[-1] == "":
            block.pop()
        return (start, list(block)) if block else None

    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if fenced:
                if (done := finish()):
                    yield done
                block.clear()
            fenced = not fenced
            start = number + 1
            continue
        if fenced:
            block.append(line)
        elif line.startswith("    ") or (line == "" and block):
            if not block:
                start = number
            block.append(line[4:])
        else:
            if (done := finish()):
                yield done
            block.clear()
    if (done := finish()):
        yield done


def examples(text):
    """Yields (line number, command, expected lines) for each example."""
    for start, block in code_blocks(text.split("\n")):
        at = 0
        while at < len(block):
            if block[at].startswith("$ chronika-calc"):
                command, number = block[at][2:], start + at
                at += 1
                expected = []
                while at < len(block) and not block[at].startswith("$ "):
                    expected.append(block[at])
                    at += 1
                yield number, command, expected
            else:
                at += 1


def matches(expected, output):
    pattern = "".join(r"(?:.*\n)*?" if line == "..." else re.escape(line + "\n") for line in expected)
    return re.fullmatch(pattern, output) is not None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    readme, calc = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    env = dict(os.environ, LC_ALL="C", TZ="UTC")
    env["PATH"] = os.path.dirname(calc) + os.pathsep + env.get("PATH", "")
    found = failed = 0
    for number, command, expected in examples(text):
        found += 1
        result = subprocess.run(["bash", "-c", command], cwd=os.path.dirname(readme), env=env,
                                capture_output=True, text=True, timeout=60)
        output = result.stdout + result.stderr
        if matches(expected, output):
            print(f"ok   line {number}: {command}")
            continue
        failed += 1
        print(f"FAIL line {number}: {command}")
        print("  the file shows:")
        print("".join(f"  |{line}|\n" for line in expected), end="")
        print("  the program prints:")
        print("".join(f"  |{line}|\n" for line in output.split("\n")[:-1]), end="")
        if not output.endswith("\n") and output:
            print("  (no newline at the end)")
    if found == 0:
        print(f"no '$ chronika-calc' example found in {readme}")
        sys.exit(1)
    print(f"{found} example(s), {failed} differ")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
