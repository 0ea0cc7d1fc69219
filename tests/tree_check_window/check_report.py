#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the check window's HTML report with Python's own HTML parser and
fails unless it stands alone and holds what a reader needs.

    check_report.py REPORT.html --people N [--timeline XREF]... [--no-timeline XREF]...

Fails (exit 1, the reasons on stderr) when an element is left open or closed
out of order; when there is a script, a frame, an image, a stylesheet link,
an object, a src attribute, a link other than to a place in the page, or a
url(...) in the style (anything the report would fetch or run); when the
people's sections are not N; or when a person named has no timeline drawn
as inline SVG with at least one bar, or one named with --no-timeline has one.
"""
import argparse
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "hr", "img", "input", "link", "col", "area", "base", "source", "wbr"}
# Inside SVG, elements may close themselves ("<rect .../>").
FORBIDDEN = {"script", "iframe", "frame", "img", "object", "embed", "link", "audio", "video"}


class Report(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.sections = {}  # id -> number of bars
        self.section = None
        self.in_style = False
        self.style = ""

    def handle_starttag(self, tag, attrs):
        self.check(tag, attrs)
        if tag not in VOID:
            self.open.append(tag)
        if tag == "section":
            self.section = dict(attrs).get("id", "")
            self.sections[self.section] = 0
        if tag == "rect" and dict(attrs).get("class") == "bar" and self.section is not None:
            self.sections[self.section] += 1
        if tag == "style":
            self.in_style = True

    def handle_startendtag(self, tag, attrs):
        self.check(tag, attrs)
        if tag == "rect" and dict(attrs).get("class") == "bar" and self.section is not None:
            self.sections[self.section] += 1

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.open or self.open[-1] != tag:
            self.problems.append(f"line {self.getpos()[0]}: </{tag}> closes {self.open[-1] if self.open else 'nothing'}")
            return
        self.open.pop()
        if tag == "section":
            self.section = None
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.style += data

    def check(self, tag, attrs):
        if tag in FORBIDDEN:
            self.problems.append(f"line {self.getpos()[0]}: <{tag}> fetches or runs something")
        for name, value in attrs:
            if name == "src" or name.startswith("on"):
                self.problems.append(f"line {self.getpos()[0]}: {name}= on <{tag}>")
            if name == "href" and not (value or "").startswith("#"):
                self.problems.append(f"line {self.getpos()[0]}: a link outside the page: {value}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("--people", type=int, required=True)
    parser.add_argument("--timeline", action="append", default=[])
    parser.add_argument("--no-timeline", action="append", default=[])
    arguments = parser.parse_args()
    with open(arguments.report, encoding="utf-8") as file:
        text = file.read()
    report = Report()
    report.feed(text)
    report.close()
    problems = report.problems
    if report.open:
        problems.append(f"left open: {report.open}")
    if "url(" in report.style or "@import" in report.style:
        problems.append("the style fetches something")
    people = [name for name in report.sections if name.startswith("person-")]
    if len(people) != arguments.people:
        problems.append(f"{len(people)} people's sections, not {arguments.people}")
    for xref in arguments.timeline:
        if report.sections.get("person-" + xref, 0) == 0:
            problems.append(f"no timeline bar for {xref}")
    for xref in arguments.no_timeline:
        if report.sections.get("person-" + xref, 0) != 0:
            problems.append(f"a timeline for {xref}, who has no ages")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
