# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's own folders, as the source checks read them: every folder
under the root but hidden ones and, at the top, the build folders."""
import os


def project_folders(root):
    """Yields (folder relative to root with '/' separators, its file names),
    folders and names sorted."""
    for top, dirs, files in os.walk(root):
        if top == root:
            dirs[:] = [d for d in dirs if not d.startswith("build")]
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        yield os.path.relpath(top, root).replace(os.sep, "/"), sorted(files)


def source_files(root, suffixes=(".cpp", ".h")):
    """Every C++ source file under root, relative to it."""
    for folder, files in project_folders(root):
        for name in files:
            if name.endswith(suffixes):
                yield name if folder == "." else f"{folder}/{name}"
