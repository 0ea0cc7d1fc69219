#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what `cmake --install` lays out, and the Debian package built from it.

Usage:
  check_package.py tree BUILD_DIR SOURCE_DIR CMAKE
      installs BUILD_DIR into a temporary prefix and checks the tree: exactly
      the expected files, the program and its help file side by side, the bin/
      link, the manual pages, the desktop entry, the metainfo and the icons;
      runs the staged chronika-calc once; validates the desktop entry and the
      metainfo with desktop-file-validate and appstreamcli.
  check_package.py deb BUILD_DIR CPACK
      builds the .deb into a temporary folder and checks its file list, its
      owners, its Depends, and that its version, the changelog's newest entry
      and the metainfo's newest release agree.

A check that cannot run because a tool is missing is reported with the Debian
package that brings it, and the test ends as skipped (exit 77) once every other
check has passed.
"""

import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

APP_ID = "org.orvik.chronika"
APP_DIR = "usr/lib/orvik-chronika"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
EXPECTED_AGE = "4 Years 2 Months 14 Days "  # the trailing blank is part of the answer

# Every file and link the install lays down, relative to the staging root.
EXPECTED_TREE = sorted(
    [
        f"{APP_DIR}/OrvikChronika",
        f"{APP_DIR}/OrvikChronika.hlp",
        "usr/bin/OrvikChronika",
        "usr/bin/chronika-calc",
        "usr/share/man/man1/OrvikChronika.1.gz",
        "usr/share/man/man1/chronika-calc.1.gz",
        f"usr/share/applications/{APP_ID}.desktop",
        f"usr/share/metainfo/{APP_ID}.metainfo.xml",
        f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "usr/share/doc/orvik-chronika/copyright",
        "usr/share/doc/orvik-chronika/changelog.Debian.gz",
        "usr/share/doc/orvik-chronika/examples/example-register.csv",
        "usr/share/lintian/overrides/orvik-chronika",
    ]
    + [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
)

# Libraries the program links, which dpkg-shlibdeps must have found, and the
# SVG plugins' package, which it cannot find and the package declares.
EXPECTED_DEPENDS = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6")

PACKAGE_OF_TOOL = {
    "desktop-file-validate": "desktop-file-utils",
    "appstreamcli": "appstream",
    "dpkg-deb": "dpkg",
    "dpkg-shlibdeps": "dpkg-dev",
    "lintian": "lintian",
}

# Lintian's findings that fail the check: all of them, errors, warnings, info
# and pedantic notes (a tag the package overrides, with its reason, is not shown).
LINTIAN_KEPT_OUT = ("E: ", "W: ", "I: ", "P: ")

# A validator's line that is a finding: error, warning, info or pedantic note.
FINDING = re.compile(r"^[EWIP]: ", re.MULTILINE)

failures = []
missing_tools = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def tool(name):
    path = shutil.which(name)
    if path is None:
        missing_tools.append(name)
        print(f"SKIP: {name} is missing (Debian package {PACKAGE_OF_TOOL[name]}); its check did not run")
    return path


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kwargs)


def installed_paths(root):
    found = []
    for folder, dirs, files in os.walk(root):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(folder, d))]:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                entry[key] = value
    return entry


def check_tree(root, source_dir):
    found = installed_paths(root)
    for path in sorted(set(EXPECTED_TREE) - set(found)):
        fail(f"not installed: {path}")
    for path in sorted(set(found) - set(EXPECTED_TREE)):
        fail(f"installed but not expected: {path}")

    def at(path):
        return os.path.join(root, path)

    program = at(f"{APP_DIR}/OrvikChronika")
    if os.path.islink(program) or not os.access(program, os.X_OK):
        fail(f"{APP_DIR}/OrvikChronika is not an executable file")
    help_file = at(f"{APP_DIR}/OrvikChronika.hlp")
    with open(os.path.join(source_dir, "data/help/OrvikChronika.hlp"), "rb") as f:
        help_source = f.read()
    if os.path.isfile(help_file) and open(help_file, "rb").read() != help_source:
        fail("the installed help file differs from data/help/OrvikChronika.hlp")

    # A relative link, so the tree works wherever it is unpacked; the program
    # finds its help file and names its settings file after where it resolves.
    link = at("usr/bin/OrvikChronika")
    if not os.path.islink(link):
        fail("usr/bin/OrvikChronika is not a symbolic link")
    elif os.readlink(link) != "../lib/orvik-chronika/OrvikChronika":
        fail(f"usr/bin/OrvikChronika points to {os.readlink(link)!r}")
    elif os.path.realpath(link) != os.path.realpath(program):
        fail("usr/bin/OrvikChronika does not resolve to the installed program")

    executables = (f"{APP_DIR}/OrvikChronika", "usr/bin/chronika-calc")
    for path in EXPECTED_TREE:
        full = at(path)
        if os.path.isfile(full) and not os.path.islink(full):
            wanted = 0o755 if path in executables else 0o644
            mode = os.stat(full).st_mode & 0o7777
            if mode != wanted:
                fail(f"{path} has mode {mode:o}, not {wanted:o}")

    for page, title in (("OrvikChronika", ".TH ORVIKCHRONIKA 1"), ("chronika-calc", ".TH CHRONIKA-CALC 1")):
        path = at(f"usr/share/man/man1/{page}.1.gz")
        if os.path.isfile(path):
            with gzip.open(path, "rt", encoding="utf-8") as f:
                text = f.read()
            if not text.startswith(title):
                fail(f"{page}.1.gz does not start with {title!r}")
            # A date that man and lintian can read, and the variables it obeys.
            if not re.match(r"\.TH \S+ 1 \d{4}-\d{2}-\d{2} ", text):
                fail(f"{page}.1.gz has no date as YYYY-MM-DD in its .TH line")
            environment = text.partition("\n.SH ENVIRONMENT\n")[2].partition("\n.SH ")[0]
            for variable in ("LC_TIME", "LANG", "XDG_CONFIG_HOME"):
                if variable not in environment:
                    fail(f"{page}.1.gz has no ENVIRONMENT section naming {variable}")

    for n in ICON_SIZES:
        path = at(f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")
        if os.path.isfile(path) and png_size(path) != (n, n):
            fail(f"the {n}x{n} icon is a PNG of {png_size(path)}")
    svg = at(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg")
    if os.path.isfile(svg):
        root_element = re.search(r"<svg\b[^>]*>", open(svg, encoding="utf-8").read())
        box = root_element and re.search(r'viewBox="(-?[0-9.]+) (-?[0-9.]+) ([0-9.]+) ([0-9.]+)"', root_element.group(0))
        if not box or box.group(3) != box.group(4):
            fail("the scalable icon's view box is not square")

    # The desktop entry, the metainfo and the icons must name each other.
    desktop = at(f"usr/share/applications/{APP_ID}.desktop")
    if os.path.isfile(desktop):
        entry = desktop_entry(desktop)
        if not os.path.islink(at("usr/bin/" + entry.get("Exec", "").split(" ")[0])):
            fail(f"the desktop entry's Exec={entry.get('Exec')!r} is not the installed usr/bin/OrvikChronika")
        if entry.get("Icon") != APP_ID:
            fail(f"the desktop entry's Icon={entry.get('Icon')!r} is not {APP_ID}")
    metainfo = at(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    if os.path.isfile(metainfo):
        text = open(metainfo, encoding="utf-8").read()
        if f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>" not in text:
            fail("the metainfo does not launch the installed desktop entry")
        for binary in re.findall(r"<binary>([^<]+)</binary>", text):
            if not os.path.lexists(at(f"usr/bin/{binary}")):
                fail(f"the metainfo provides {binary}, which is not in usr/bin")
        # Its screenshots are the README's, from docs/.
        images = re.findall(r"<image>[^<]*/docs/([^<]+)</image>", text)
        if not images or len(images) != text.count("<image>"):
            fail("the metainfo's screenshots are not all pictures from docs/")
        for image in images:
            if not os.path.isfile(os.path.join(source_dir, "docs", image)):
                fail(f"the metainfo shows docs/{image}, which is missing")

    calc = at("usr/bin/chronika-calc")
    if os.access(calc, os.X_OK):
        result = run([calc, "--date-format", "dd/MM/yyyy", "age", "01/01/1901", "15/03/1905"])
        if result.returncode != 0 or result.stdout.rstrip("\n") != EXPECTED_AGE:
            fail(f"staged chronika-calc age answered {result.stdout!r} (exit {result.returncode}, {result.stderr.strip()!r})")

    validator = tool("desktop-file-validate")
    if validator and os.path.isfile(desktop):
        result = run([validator, desktop])
        if result.returncode != 0 or result.stdout.strip():
            fail(f"desktop-file-validate:\n{result.stdout}{result.stderr}")
    appstream = tool("appstreamcli")
    if appstream and os.path.isfile(metainfo):
        result = run([appstream, "validate", "--pedantic", "--no-net", metainfo])
        if result.returncode != 0 or FINDING.search(result.stdout + result.stderr):
            fail(f"appstreamcli validate --pedantic:\n{result.stdout}{result.stderr}")


def check_deb(build_dir, cpack, out_dir):
    if not tool("dpkg-deb") or not tool("dpkg-shlibdeps"):
        return
    result = run([cpack, "-G", "DEB", "-B", out_dir, "--config", os.path.join(build_dir, "CPackConfig.cmake")])
    debs = [name for name in os.listdir(out_dir) if name.endswith(".deb")]
    if result.returncode != 0 or len(debs) != 1:
        fail(f"cpack made {debs} (exit {result.returncode}):\n{result.stdout}{result.stderr}")
        return
    deb = os.path.join(out_dir, debs[0])
    if not re.fullmatch(r"orvik-chronika_[0-9.]+-[0-9]+_[a-z0-9]+\.deb", debs[0]):
        fail(f"the package file is named {debs[0]}")

    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    entries = {}
    for line in listing:
        fields = line.split(None, 5)
        name, _, target = fields[5].partition(" -> ")
        entries[name.removeprefix("./").rstrip("/")] = (fields[1], target)
    for path in EXPECTED_TREE:
        if path not in entries:
            fail(f"the package lacks {path}")
    for path, (owner, _) in entries.items():
        if owner != "root/root":
            fail(f"{path} is owned by {owner} in the package")
    if entries.get("usr/bin/OrvikChronika", ("", ""))[1] != "../lib/orvik-chronika/OrvikChronika":
        fail("the package's usr/bin/OrvikChronika is not the relative link to the program")

    # The package's version, its changelog's newest entry and the AppStream
    # data's newest release must move together.
    version = run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip()
    unpacked = os.path.join(out_dir, "root")
    run(["dpkg-deb", "-x", deb, unpacked])
    changelog = os.path.join(unpacked, "usr/share/doc/orvik-chronika/changelog.Debian.gz")
    if os.path.isfile(changelog):
        with gzip.open(changelog, "rt", encoding="utf-8") as f:
            top = f.readline()
        if not top.startswith(f"orvik-chronika ({version}) "):
            fail(f"the changelog's newest entry {top.strip()!r} is not version {version}")
    metainfo = os.path.join(unpacked, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    if os.path.isfile(metainfo):
        release = re.search(r'<release version="([^"]+)"', open(metainfo, encoding="utf-8").read())
        if not release or release.group(1) != version.rsplit("-", 1)[0]:
            fail(f"the metainfo's newest release is not {version.rsplit('-', 1)[0]}")

    lintian = tool("lintian")
    if lintian:
        result = run([lintian, "--pedantic", "--display-info", deb])
        findings = [line for line in (result.stdout + result.stderr).splitlines() if line[:3] in LINTIAN_KEPT_OUT]
        if result.returncode != 0 or findings:
            fail("lintian:\n" + "\n".join(findings or [result.stdout + result.stderr]))

    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout.strip()
    names = {re.split(r"[ (]", part.strip())[0] for part in depends.split(",")}
    for package in EXPECTED_DEPENDS:
        if package not in names:
            fail(f"Depends lacks {package}: {depends!r}")


def main():
    if len(sys.argv) != 5 and not (len(sys.argv) == 4 and sys.argv[1] == "deb"):
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory(prefix="chronika-package-") as staging:
        if sys.argv[1] == "tree":
            build_dir, source_dir, cmake = sys.argv[2:5]
            result = run([cmake, "--install", build_dir, "--prefix", os.path.join(staging, "usr")])
            if result.returncode != 0:
                fail(f"cmake --install failed:\n{result.stdout}{result.stderr}")
            else:
                check_tree(staging, source_dir)
        elif sys.argv[1] == "deb":
            check_deb(sys.argv[2], sys.argv[3], staging)
        else:
            sys.exit(__doc__)
    if failures:
        print(f"{len(failures)} check(s) failed")
        sys.exit(1)
    if missing_tools:
        sys.exit(77)
    print("all checks passed")


if __name__ == "__main__":
    main()
