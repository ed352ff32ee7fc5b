#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the tests read of the tree's Markdown, parsed as CommonMark with GitHub's tables
and heading anchors, by markdown-it-py and its plugins (Debian: python3-mdit-py-plugins),
and its HTML by Python's own parser.

markdown.py links < FILES: FILES the tree's files, each ended by a NUL, and the current
directory the tree's top. Prints FILE:LINE: DESTINATION: what is wrong, for each link of
the Markdown files among them that does not hold, and exits 1 where one does not: a
relative link must lead to a file or directory of the tree, and its anchor to a heading,
or to an HTML element's id or name, of the Markdown file that it names.

markdown.py --can-run exits 0, where the parser is installed.

markdown.py packages FILE HEADING: the code spans of the second column of each table
under the heading, one a line, those within parentheses as (NAME).
"""

import html.parser
import posixpath
import re
import sys
import urllib.parse

from markdown_it import MarkdownIt
from mdit_py_plugins.anchors import anchors_plugin

# Anchors as GitHub makes them: the heading's text, lower-cased, without punctuation but
# - and _, each blank a -, and -1, -2 ... after a repeat.
PARSER = MarkdownIt("commonmark").enable("table").use(anchors_plugin, min_level=1, max_level=6)


class HtmlReader(html.parser.HTMLParser):
    """The anchors (id, name) and the links (href, src) of a piece of HTML, with the line
    of each within it, counted from 0."""

    def __init__(self, text):
        super().__init__()
        self.anchors, self.links = [], []
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        line = self.getpos()[0] - 1
        for name, value in attrs:
            if name in ("id", "name") and value:
                self.anchors.append(value)
            elif name in ("href", "src") and value is not None:
                self.links.append((line, value))


def parse(path):
    """The anchors of a Markdown file, and its links as (line, destination), the line
    counted from 1."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    env = {}
    tokens = PARSER.parse(text, env)
    anchors, links = [], []

    def add_html(first_line, html_text):
        reader = HtmlReader(html_text)
        anchors.extend(reader.anchors)
        links.extend((first_line + line, value) for line, value in reader.links)

    for token in tokens:
        if token.type == "heading_open":
            anchors.append(token.attrs["id"])
        elif token.type == "html_block":
            add_html(token.map[0] + 1, token.content)
        elif token.type == "inline":
            line = token.map[0] + 1
            for child in token.children:
                if child.type in ("softbreak", "hardbreak"):
                    line += 1
                elif child.type == "link_open":
                    links.append((line, urllib.parse.unquote(child.attrs["href"])))
                elif child.type == "image":
                    links.append((line, urllib.parse.unquote(child.attrs["src"])))
                elif child.type == "html_inline":
                    add_html(line, child.content)
                    line += child.content.count("\n")
    for reference in env.get("references", {}).values():
        links.append((reference["map"][0] + 1, urllib.parse.unquote(reference["href"])))
    return anchors, links


def check_links(files):
    tree = set()
    for file in files:
        path = file
        while path:
            tree.add(path)
            path = posixpath.dirname(path)
    documents = [file for file in files if file.endswith(".md")]
    parsed = {document: parse(document) for document in documents}
    wrong = False
    for document in documents:
        for line, destination in parsed[document][1]:
            if re.match(r"[A-Za-z][A-Za-z0-9+.-]*:|//", destination):
                continue
            path, _, anchor = destination.partition("#")
            if not path:
                target = document
            elif path.startswith("/"):
                target = posixpath.normpath(path.lstrip("/"))
            else:
                target = posixpath.normpath(posixpath.join(posixpath.dirname(document), path))
            if target == ".." or target.startswith("../"):
                problem = "leads out of the tree"
            elif target != "." and target not in tree:
                problem = f"no file {target} in the tree"
            elif anchor and anchor not in parsed.get(target, ([], []))[0]:
                problem = f"no heading of {target} has the anchor #{anchor}"
            else:
                continue
            print(f"{document}:{line}: {destination}: {problem}")
            wrong = True
    return 1 if wrong else 0


def packages(path, heading):
    with open(path, encoding="utf-8") as file:
        tokens = PARSER.parse(file.read())
    under, column = False, 0
    for index, token in enumerate(tokens):
        if token.type == "heading_open":
            under = tokens[index + 1].content == heading
        elif token.type == "tr_open":
            column = 0
        elif token.type in ("th_open", "td_open"):
            column += 1
        elif under and token.type == "inline" and tokens[index - 1].type == "td_open" and column == 2:
            depth = 0
            for child in token.children:
                if child.type == "text":
                    depth += child.content.count("(") - child.content.count(")")
                elif child.type == "code_inline":
                    print(f"({child.content})" if depth > 0 else child.content)
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--can-run"]:
        sys.exit(0)
    if sys.argv[1:2] == ["links"] and len(sys.argv) == 2:
        sys.exit(check_links(sys.stdin.read().split("\0")[:-1]))
    if sys.argv[1:2] == ["packages"] and len(sys.argv) == 4:
        sys.exit(packages(sys.argv[2], sys.argv[3]))
    sys.exit("usage: markdown.py links < FILES | markdown.py packages FILE HEADING")
