#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include check on small planted trees: each row plants files in a
temporary folder and says whether the check passes them."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import include_layers  # noqa: E402

# Headers every planted tree has, each including nothing.
HEADERS = ["calendar/day_serial.h", "calc/date_text.h", "ui/base/failure_reporter.h",
           "settings/profile_file.h", "tests/support/fixed_settings.h",
           "tests/main_window/main_window_fixture.h"]

# name, file planted, its include line, expected number of findings
ROWS = [
    ("calc uses the calendar", "calc/x.cpp", '#include "calendar/day_serial.h"', 0),
    ("a folder uses its own header", "calc/x.cpp", '#include "calc/date_text.h"', 0),
    ("a header beside its file", "calc/x.cpp", '#include "date_text.h"', 0),
    ("ui uses the calendar through calc", "ui/base/x.cpp", '#include "calendar/day_serial.h"', 0),
    ("standard and Qt headers are not the project's", "calendar/x.cpp", "#include <QWidget>", 0),
    ("a generated moc file is not the project's", "tests/log/x.cpp", '#include "x.moc"', 0),
    ("calendar reaching up to calc", "calendar/x.cpp", '#include "calc/date_text.h"', 1),
    ("settings reaching into ui/base", "settings/x.cpp", '#include "ui/base/failure_reporter.h"', 1),
    ("an upward include with angle brackets", "calendar/x.cpp", "#include <calc/date_text.h>", 1),
    ("an upward include by a relative path", "calendar/x.cpp", '#include "../calc/date_text.h"', 1),
    ("an include of a header not yet written", "calc/x.cpp", '#include "ui/base/missing.h"', 1),
    ("an include leaving the tree", "calc/x.cpp", '#include "../../elsewhere.h"', 1),
    ("a layer's tests use that layer", "tests/calc/x.cpp", '#include "calc/date_text.h"', 0),
    ("a layer's tests use the shared test support", "tests/calc/x.cpp",
     '#include "tests/support/fixed_settings.h"', 0),
    ("the calendar's tests reaching up to calc", "tests/calendar/x.cpp",
     '#include "calc/date_text.h"', 1),
    ("one test folder reaching into another's", "tests/calc/x.cpp",
     '#include "tests/main_window/main_window_fixture.h"', 1),
    ("a file of a folder not in the table", "gadgets/x.cpp", '#include "calc/date_text.h"', 1),
]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class IncludeLayers(unittest.TestCase):
    def test_each_row_of_planted_includes(self):
        for name, path, line, expected in ROWS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, {header: "#pragma once\n" for header in HEADERS})
                plant(root, {path: f"// planted\n{line}\nint x;\n"})
                found = include_layers.problems(root, [path])
                self.assertEqual(len(found), expected, found)
                if expected:
                    self.assertTrue(found[0].startswith(path), found[0])

    def test_a_whole_tree_fails_on_one_upward_include_and_names_its_line(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {header: "#pragma once\n" for header in HEADERS})
            plant(root, {"settings/form_storage.cpp":
                         '#include "settings/profile_file.h"\n'
                         '#include "ui/base/failure_reporter.h"\n'})
            run = subprocess.run([sys.executable, os.path.join(HERE, "include_layers.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn("settings/form_storage.cpp:2: includes ui/base/failure_reporter.h",
                          run.stdout)

    def test_a_clean_tree_passes_and_hidden_and_build_folders_are_not_read(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {header: "#pragma once\n" for header in HEADERS})
            plant(root, {"calc/date_text.cpp": '#include "calendar/day_serial.h"\n',
                         "build/calendar/x.cpp": '#include "calc/date_text.h"\n',
                         ".git/calendar/x.cpp": '#include "calc/date_text.h"\n'})
            run = subprocess.run([sys.executable, os.path.join(HERE, "include_layers.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)

    def test_a_given_file_list_reads_only_those_files(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {header: "#pragma once\n" for header in HEADERS})
            plant(root, {"calendar/bad.cpp": '#include "calc/date_text.h"\n',
                         "calc/good.cpp": '#include "calendar/day_serial.h"\n'})
            script = os.path.join(HERE, "include_layers.py")
            good = subprocess.run([sys.executable, script, root, "calc/good.cpp"],
                                  capture_output=True, text=True)
            bad = subprocess.run([sys.executable, script, root, "calendar/bad.cpp"],
                                 capture_output=True, text=True)
            self.assertEqual((good.returncode, bad.returncode), (0, 1), good.stdout + bad.stdout)


# The link lines of a small build whose layering agrees with the table:
# calendar <- calc <- tree, and calc's tests.
AGREEING_BUILD = {
    "calendar/CMakeLists.txt": "add_library(chronika_calendar STATIC a.cpp)\n",
    "calc/CMakeLists.txt": "add_library(chronika_calc STATIC a.cpp)\n"
                           "add_library(chronika::calc ALIAS chronika_calc)\n"
                           "target_link_libraries(chronika_calc PUBLIC chronika::calendar)\n",
    "tree/CMakeLists.txt": "add_library(chronika_tree STATIC a.cpp)\n"
                           "target_link_libraries(chronika_tree\n  PUBLIC chronika::calc)\n",
    "tests/calc/CMakeLists.txt": "add_executable(chronika_calc_tests a.cpp)\n"
                                 "target_link_libraries(chronika_calc_tests PRIVATE chronika::calc)\n",
}

# name, CMakeLists.txt changed from the agreeing build, its text, findings
LINK_ROWS = [
    ("the agreeing build", None, None, 0),
    ("the calendar linking up to calc", "calendar/CMakeLists.txt",
     "add_library(chronika_calendar STATIC a.cpp)\n"
     "target_link_libraries(chronika_calendar PUBLIC chronika::calc)\n", 1),
    ("a stale use: tree links nothing of calc", "tree/CMakeLists.txt",
     "add_library(chronika_tree STATIC a.cpp)\n", 1),
    ("a use named only in a comment is still stale", "tree/CMakeLists.txt",
     "add_library(chronika_tree STATIC a.cpp)\n"
     "# target_link_libraries(chronika_tree PUBLIC chronika::calc)\n", 1),
    ("a test folder linking a layer it does not test", "tests/calc/CMakeLists.txt",
     "add_executable(chronika_calc_tests a.cpp)\n"
     "target_link_libraries(chronika_calc_tests PRIVATE chronika::tree)\n", 1),
    ("a library no CMakeLists.txt adds", "tests/calc/CMakeLists.txt",
     "add_executable(chronika_calc_tests a.cpp)\n"
     "target_link_libraries(chronika_calc_tests PRIVATE chronika::calc chronika::gadgets)\n", 1),
]


class LinkLines(unittest.TestCase):
    def test_each_row_of_planted_link_lines(self):
        for name, path, text, expected in LINK_ROWS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, AGREEING_BUILD)
                if path:
                    plant(root, {path: text})
                found = include_layers.link_problems(root)
                self.assertEqual(len(found), expected, found)
                if expected:
                    self.assertTrue(found[0].startswith(path), found[0])

    def test_a_whole_run_fails_on_a_forbidden_link(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, AGREEING_BUILD)
            plant(root, {"calendar/CMakeLists.txt":
                         "target_link_libraries(chronika_calendar PUBLIC chronika::tree)\n"})
            run = subprocess.run([sys.executable, os.path.join(HERE, "include_layers.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn("calendar/CMakeLists.txt: links chronika::tree of tree", run.stdout)


if __name__ == "__main__":
    unittest.main()
