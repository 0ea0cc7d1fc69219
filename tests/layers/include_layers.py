#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a C++ source file includes a header of a folder its target may
not use, or when the build's link lines and the table below tell two
different layerings.

    include_layers.py ROOT [FILE...]

ROOT is the source tree. Without FILEs, every .cpp and .h under ROOT is read
(hidden folders and build folders left out), and every CMakeLists.txt's
target_link_libraries; FILEs are paths under ROOT, and then only their
includes are read. Each include that reaches a forbidden folder is printed
as "file:line: ..."; the exit status is 1 when there is one.

The link lines are the build's own statement of the layering, so they are
held to the same table: a folder's targets may link only the project
libraries of folders it may use, and each folder a library or program
folder uses by the table must be linked by one of its targets (a use the
build no longer makes is a stale line of the table).

The build holds most of this by itself (each target's include path has only
its own headers and those of the targets it links); this check also catches
what an include path cannot: an include by a relative path ("../ui/x.h"),
a folder that links more than it should use, and one test folder reaching
into another.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import source_tree  # noqa: E402

# What the files of each folder may include besides their own folder's
# headers. A folder may also use whatever the folders it uses may use
# (except through a test folder):
#   calendar <- calc <- tree, platform, cli, ui;  settings: the profile file alone.
# Test, benchmark and fuzz folders use the layers they exercise; every test
# folder may use the shared test support, and the widget tests the widget
# test fixture.
USES = {
    "calendar": [],
    "calc": ["calendar"],
    "tree": ["calc"],
    "platform": ["calc"],
    "cli": ["calc", "tree", "platform", "settings"],
    "settings": ["calendar"],  # the failure type
    "ui/base": ["calc"],
    "ui/storage": ["ui/base", "settings"],
    "ui/fields": ["ui/base"],
    "ui/about": ["ui/base", "platform"],
    "ui/help": ["ui/base"],
    "ui/calendars": ["ui/storage"],
    "ui/log": ["ui/storage"],
    "ui/main": ["ui/fields", "ui/storage", "ui/calendars"],
    "ui/birth_range": ["ui/fields", "ui/storage"],
    "ui/tree_check": ["ui/storage", "ui/birth_range", "tree"],
    "ui/startup": ["ui/main", "ui/log", "ui/about", "ui/help", "ui/birth_range", "ui/tree_check", "platform"],
    "app": ["ui/startup"],
    "tools/version_record_gen": ["platform"],
    "tests/support": ["calc"],
    "tests/widget_support": ["ui/base"],
    "tests/calendar": ["calendar", "tests/support"],
    "tests/calc": ["calc", "tests/support"],
    "tests/calc_text": ["calc", "platform", "tests/support"],
    "tests/cli": ["cli", "tests/support"],
    "tests/written": ["calc", "tests/support"],
    "tests/birth_range": ["calc", "tests/support"],
    "tests/settings": ["settings", "tests/support", "tests/widget_support"],
    "tests/storage": ["ui/storage", "tests/support", "tests/widget_support"],
    "tests/fields": ["ui/fields", "platform", "tests/support", "tests/widget_support"],
    "tests/about": ["ui/about", "tools/version_record_gen", "tests/support", "tests/widget_support"],
    "tests/help": ["ui/help", "tests/support", "tests/widget_support"],
    "tests/log": ["ui/log", "tests/support", "tests/widget_support"],
    "tests/main_window": ["ui/main", "tests/support", "tests/widget_support"],
    "tests/accessibility": ["ui/main", "ui/log", "ui/about", "tests/main_window", "tests/support",
                            "tests/widget_support"],
    "tests/calendars": ["ui/calendars", "tests/support", "tests/widget_support"],
    "tests/birth_range_window": ["ui/birth_range", "ui/main", "tests/support", "tests/widget_support"],
    "tests/packaging": [],
    "tests/startup": ["ui/startup", "tests/support", "tests/widget_support"],
    "tests/tree_check_window": ["ui/tree_check", "ui/main", "ui/startup", "tests/support", "tests/widget_support"],
    "bench/calendar": ["calendar"],
    "bench/calc": ["calc"],
    "bench/log": ["ui/log"],
    "bench/startup": ["ui/startup"],
    "tests/tree": ["tree", "tests/support"],
    "fuzz": ["calc", "tree", "cli", "platform", "settings"],
}

LINK_LINES = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.S)
LIBRARY = re.compile(r"\badd_library\s*\(\s*chronika_(\w+)")
PROJECT_TARGET = re.compile(r"\bchronika(?:::|_)(\w+)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".cpp", ".h")


def allowed_folders(folder):
    """folder itself and every folder it may use, directly or through
    another. Not through a test folder: the shared test support may use calc,
    and still the calendar's tests may not include calc's headers."""
    seen = {folder}
    stack = [folder]
    while stack:
        for used in USES[stack.pop()]:
            if used not in seen:
                seen.add(used)
                if not used.startswith("tests/"):
                    stack.append(used)
    return seen


def folder_of(path):
    """The folder of the table that holds path (relative, "/"-separated), the
    deepest one; None when no folder of the table holds it."""
    best = None
    for folder in USES:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def source_files(root):
    return source_tree.source_files(root, SOURCE_SUFFIXES)


def included_path(root, source, quote, text):
    """The project path (relative to root) an include names, or None for a
    header from outside the project (the standard library, Qt, a generated
    file). A quoted include is looked for beside its file first, as the
    compiler does."""
    candidates = []
    if quote == '"':
        candidates.append(os.path.normpath(os.path.join(os.path.dirname(source), text)))
    candidates.append(os.path.normpath(text))
    for candidate in candidates:
        candidate = candidate.replace(os.sep, "/")
        if candidate.startswith("../"):
            return candidate  # outside the tree: never allowed
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    # Not there (yet): still the project's when it names a folder of the table.
    last = candidates[-1].replace(os.sep, "/")
    return last if folder_of(last) else None


def problems(root, files):
    found = []
    for source in files:
        folder = folder_of(source)
        if folder is None:
            found.append(f"{source}: its folder is not in the table of include_layers.py")
            continue
        allowed = allowed_folders(folder)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as lines:
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_path(root, source, match.group(1), match.group(2))
                if target is None:
                    continue
                reached = folder_of(target)
                if reached not in allowed:
                    where = reached or "a folder outside the table"
                    found.append(f"{source}:{number}: includes {match.group(2)} "
                                 f"of {where}, which {folder}/ may not use "
                                 f"(it may use: {', '.join(sorted(allowed))})")
    return found


def cmake_files(root):
    for folder, files in source_tree.project_folders(root):
        if "CMakeLists.txt" in files:
            yield folder


def read_cmake(root, folder):
    with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as text:
        # Comments out, so that a target named in one is not taken for a link.
        return re.sub(r"#[^\n]*", "", text.read())


def link_problems(root):
    """Each project library linked by a folder that may not use its folder,
    and each table use of a library or program folder that none of its
    targets links."""
    texts = {folder: read_cmake(root, folder) for folder in cmake_files(root)}
    library_folder = {}
    for folder, text in texts.items():
        for name in LIBRARY.findall(text):
            library_folder[name] = folder
    found = []
    for folder, text in sorted(texts.items()):
        table_folder = folder_of(folder + "/x")
        if table_folder is None:
            continue
        allowed = allowed_folders(table_folder)
        linked = set()
        for arguments in LINK_LINES.findall(text):
            linked_names = arguments.split(None, 1)[1:]  # the target linking is not linked
            for name in PROJECT_TARGET.findall(" ".join(linked_names)):
                used = library_folder.get(name)
                if used is None:
                    found.append(f"{folder}/CMakeLists.txt: links chronika::{name}, "
                                 "which no CMakeLists.txt of the tree adds")
                    continue
                used_table_folder = folder_of(used + "/x") or used
                linked.add(used_table_folder)
                if used_table_folder not in allowed:
                    found.append(f"{folder}/CMakeLists.txt: links chronika::{name} "
                                 f"of {used_table_folder}, which {table_folder}/ may not use "
                                 f"(it may use: {', '.join(sorted(allowed))})")
        if table_folder == folder and not folder.startswith(("tests", "bench", "fuzz")):
            for used in USES[folder]:
                if used not in linked:
                    found.append(f"{folder}/CMakeLists.txt: links nothing of {used}, "
                                 f"which the table says {folder}/ uses")
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    files = [os.path.relpath(os.path.join(root, f), root).replace(os.sep, "/")
             for f in argv[2:]] or list(source_files(root))
    found = problems(root, files)
    if len(argv) == 2:
        found += link_problems(root)
    for problem in found:
        print(problem)
    print(f"{len(files)} files read, {len(found)} forbidden includes or links")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
