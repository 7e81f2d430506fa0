#!/usr/bin/env python3
"""Reads an exported HTML page back with a real HTML parser.

Usage: check_html_page.py PAGE EXPECTED_TITLE

Fails (exit 1, the reasons on stderr) when the page holds a script element,
when its title text is not EXPECTED_TITLE, or when an SRC or HREF does not
lead to a file inside the page's folder.
"""
import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote


class PageReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.scripts = 0
        self.title = None
        self._in_title = False
        self.links = []

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            self.scripts += 1
        if tag == "title":
            self._in_title = True
            self.title = ""
        for name, value in attrs:
            if name in ("src", "href") and value is not None:
                self.links.append(value)

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def main():
    page, expected_title = sys.argv[1], sys.argv[2]
    with open(page, encoding="cp1252") as f:
        reader = PageReader()
        reader.feed(f.read())
        reader.close()
    folder = os.path.realpath(os.path.dirname(page))
    problems = []
    if reader.scripts:
        problems.append(f"{reader.scripts} script element(s)")
    if reader.title != expected_title:
        problems.append(f"title {reader.title!r} instead of {expected_title!r}")
    for link in reader.links:
        target = os.path.realpath(os.path.join(folder, unquote(link)))
        if not target.startswith(folder + os.sep) or not os.path.isfile(target):
            problems.append(f"link {link!r} leads to no file of the export")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
