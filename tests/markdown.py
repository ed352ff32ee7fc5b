#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The tree's Markdown as GitHub renders it: CommonMark with its tables and its headings'
anchors, read by markdown-it-py and its plugins (Debian: python3-mdit-py-plugins), and the
HTML in it by Python's own parser; and the comments of the tree's other files, read by
Pygments' lexers (Debian: python3-pygments).

markdown.py links < FILES, in the tree's top, FILES its files each ended by a NUL: prints
FILE:LINE: DESTINATION: what is wrong, for each relative link of its Markdown files that
leads to no file or directory of the tree, or to no anchor (a heading, or an HTML
element's id or name) of the Markdown file that it names; exits 1 where one does.
markdown.py paths < FILES, likewise: prints FILE:LINE: PATH: what is wrong, for each path
of the tree that a file names in words (texts, below), and that is no file or directory
of the tree; exits 1 where one is. A path of the tree starts with one of the tree's top
directories, at the start of a word: not a placeholder (a part in capitals, such as
tests/FILE.bats, or one followed by <, *, $, { or [), nor a part of a longer path (a
build directory's, or one under a variable, "$tree/tests/a.bats").
markdown.py packages FILE HEADING: the code spans of the second column of the tables
under the heading, one a line, those within parentheses as (NAME).
markdown.py examples FILE: each code block that opens with a command, "$ COMMAND", its
lines between a line .EX and a line .EE, as a manual page marks an example.
markdown.py items FILE: each paragraph of a list item under a level-2 heading, one a line:
the heading, a tab, and the paragraph's text, its lines joined by blanks.
markdown.py --can-run: exits 0, where Python imports the parsers (else, as every command,
fails as Python does).
"""

import html.parser
import posixpath
import re
import sys
import urllib.parse

import pygments.lexers
import pygments.util
from markdown_it import MarkdownIt
from mdit_py_plugins.anchors import anchors_plugin
from pygments.lexers import BashLexer, GroffLexer
from pygments.token import Comment, String

# A heading's anchor is its text, lower-cased, without punctuation but - and _, each blank
# a -, and -1, -2 ... after a repeat.
# store_labels marks a link that a reference definition gives, which is named at the definition.
PARSER = MarkdownIt("commonmark", {"store_labels": True}).enable("table").use(
    anchors_plugin, min_level=1, max_level=6)


class HtmlReader(html.parser.HTMLParser):
    """The anchors (id, name) and the links (href, src) of some HTML, each link with its line."""

    def __init__(self, text, first_line, anchors, links):
        super().__init__()
        self.first_line, self.anchors, self.links = first_line, anchors, links
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("id", "name") and value:
                self.anchors.append(value)
            elif name in ("href", "src") and value is not None:
                self.links.append((self.first_line + self.getpos()[0] - 1, value))


def parse(path):
    """The anchors of a Markdown file, and its links as (line, destination)."""
    env, anchors, links = {}, [], []
    with open(path, encoding="utf-8") as file:
        tokens = PARSER.parse(file.read(), env)
    for token in tokens:
        if token.type == "heading_open":
            anchors.append(token.attrs["id"])
        elif token.type == "html_block":
            HtmlReader(token.content, token.map[0] + 1, anchors, links)
        elif token.type == "inline":
            line = token.map[0] + 1
            for child in token.children:
                if child.type in ("softbreak", "hardbreak"):
                    line += 1
                elif child.type in ("link_open", "image") and "label" not in child.meta:
                    links.append((line, urllib.parse.unquote(child.attrs.get("href", child.attrs.get("src")))))
                elif child.type == "html_inline":
                    HtmlReader(child.content, line, anchors, links)
                    line += child.content.count("\n")
    links += [(ref["map"][0] + 1, urllib.parse.unquote(ref["href"])) for ref in env.get("references", {}).values()]
    return anchors, links


def tree_of(files):
    """The files and the directories that hold them."""
    tree = set()
    for path in files:
        while path:
            tree.add(path)
            path = posixpath.dirname(path)
    return tree


def check_links(files):
    tree = tree_of(files)
    parsed = {file: parse(file) for file in files if file.endswith(".md")}
    wrong = 0
    for document, (_, links) in parsed.items():
        for line, destination in links:
            path, _, anchor = destination.partition("#")
            if re.match(r"[A-Za-z][A-Za-z0-9+.-]*:|//", destination):
                continue
            target = posixpath.normpath(path[1:] if path.startswith("/") else
                                        posixpath.join(posixpath.dirname(document), path or posixpath.basename(document)))
            if target == ".." or target.startswith("../"):
                problem = "leads out of the tree"
            elif target != "." and target not in tree:
                problem = f"no file {target} in the tree"
            elif anchor and anchor not in parsed.get(target, ([], []))[0]:
                problem = f"no heading of {target} has the anchor #{anchor}"
            else:
                continue
            print(f"{document}:{line}: {destination}: {problem}")
            wrong = 1
    return wrong


# What a lexer marks as a comment but is code: a script's #!, and C's #include.
CODE = (Comment.Hashbang, Comment.Preproc, Comment.PreprocFile)


def texts(path):
    """(line, text) of what a file says in words: the whole text of a document (a Markdown
    file, as markdown-it-py reads it, or a manual page), but the released entries of
    CHANGELOG.md, which say what each release was; the comments of a file that Pygments
    has a lexer for (a script, or a bats test file, read as bash); and the whole text of
    any other file. A fixture, a file under tests/ that is neither code nor a manual page,
    says nothing."""
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    if path.endswith(".md"):
        tokens = [] if path.startswith("tests/") else PARSER.parse(text)
        if path == "CHANGELOG.md":
            tokens = tokens[:next((i for i, token in enumerate(tokens) if token.type == "heading_open" and
                                   token.tag == "h2" and tokens[i + 1].content != "Unreleased"), None)]
        for token in tokens:
            if token.type in ("fence", "code_block", "html_block"):
                first = token.map[0] + 1 + (token.type == "fence")
                yield from enumerate(token.content.split("\n"), first)
            elif token.type == "inline":
                line = token.map[0] + 1
                for child in token.children:
                    line += child.type in ("softbreak", "hardbreak")
                    if child.type in ("text", "code_inline", "html_inline"):
                        yield line, child.content
                        line += child.content.count("\n")
        return
    try:
        lexer = BashLexer(stripnl=False) if path.endswith(".bats") else \
            pygments.lexers.get_lexer_for_filename(path, stripnl=False)
    except pygments.util.ClassNotFound:
        lexer = pygments.lexers.guess_lexer(text, stripnl=False) if text.startswith("#!") else None
    if lexer is None or isinstance(lexer, GroffLexer):
        if lexer or not path.startswith("tests/"):
            yield from enumerate(text.split("\n"), 1)
        return
    line = 1
    for kind, value in lexer.get_tokens(text):
        if kind in Comment and not any(kind in code for code in CODE) or kind in String.Doc:
            yield from enumerate(value.split("\n"), line)
        line += value.count("\n")


def check_paths(files):
    tree = tree_of(files)
    tops = "|".join(re.escape(top) for top in sorted(tree) if "/" not in top and top not in files)
    if not tops:
        return 0
    # Possessive, so that a placeholder is not read as the path before its * or {.
    named = re.compile(rf"(?<![\w./$@-])((?:{tops})/[\w./+-]*+)(?![<*${{\[])")
    wrong = 0
    for document in sorted(files):
        for line, text in texts(document):
            for match in named.finditer(text):
                path = match.group(1).rstrip(".")
                parts = [part.split(".")[0] for part in path.split("/")]
                if any(re.fullmatch(r"[A-Z][A-Z0-9_]*", part) for part in parts) or path.rstrip("/") in tree:
                    continue
                print(f"{document}:{line}: {path}: no file or directory of the tree")
                wrong = 1
    return wrong


def packages(path, heading):
    with open(path, encoding="utf-8") as file:
        tokens = PARSER.parse(file.read())
    under, column = False, 0
    for before, token in zip(tokens, tokens[1:]):
        under = token.content == heading if before.type == "heading_open" else under
        column = 0 if token.type == "tr_open" else column + (token.type in ("th_open", "td_open"))
        if under and token.type == "inline" and before.type == "td_open" and column == 2:
            depth = 0
            for child in token.children:
                depth += child.content.count("(") - child.content.count(")") if child.type == "text" else 0
                if child.type == "code_inline":
                    print(f"({child.content})" if depth > 0 else child.content)
    return 0


def examples(path):
    with open(path, encoding="utf-8") as file:
        tokens = PARSER.parse(file.read())
    for token in tokens:
        if token.type in ("fence", "code_block") and token.content.startswith("$ "):
            print(".EX", token.content.rstrip("\n"), ".EE", sep="\n")
    return 0


def items(path):
    with open(path, encoding="utf-8") as file:
        tokens = PARSER.parse(file.read())
    heading, depth = None, 0
    for before, token in zip(tokens, tokens[1:]):
        if before.type == "heading_open":
            heading = token.content if before.tag == "h2" else heading
        depth += {"list_item_open": 1, "list_item_close": -1}.get(token.type, 0)
        if heading is not None and depth > 0 and token.type == "inline":
            print(heading, token.content.replace("\n", " "), sep="\t")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--can-run"]:
        sys.exit(0)
    if sys.argv[1:] == ["links"]:
        sys.exit(check_links(sys.stdin.read().split("\0")[:-1]))
    if sys.argv[1:] == ["paths"]:
        sys.exit(check_paths(sys.stdin.read().split("\0")[:-1]))
    if sys.argv[1:2] == ["packages"] and len(sys.argv) == 4:
        sys.exit(packages(*sys.argv[2:]))
    if sys.argv[1:2] == ["examples"] and len(sys.argv) == 3:
        sys.exit(examples(sys.argv[2]))
    if sys.argv[1:2] == ["items"] and len(sys.argv) == 3:
        sys.exit(items(sys.argv[2]))
    sys.exit("usage: markdown.py links < FILES | markdown.py paths < FILES | markdown.py packages FILE HEADING"
             " | markdown.py examples FILE"
             " | markdown.py items FILE | markdown.py --can-run")
