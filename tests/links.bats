#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Every relative link of the tree's Markdown files leads to a file of the tree, and every
# anchor to a heading or an HTML element's id or name, as GitHub renders them: links and
# headings read by markdown-it-py (markdown.py links says how). Every path that a
# document or a comment names from one of the tree's top directories, as markdown.py
# paths reads them, is a file or directory of the tree, so that a rename leaves no such
# path stale; a name without its directories, or under a top directory that is renamed,
# is not read (HACKING.md says what finds the rest).

setup() {
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
}

# check_links DIR, check_paths DIR: prints FILE:LINE: and what is wrong, for each link
# of the Markdown files of the tree in DIR, or each path of the tree that its files
# name, that does not hold, and fails where one does not.
check_links() {
    (cd "$1" && tree_files . | "$markdown" links)
}
check_paths() {
    (cd "$1" && tree_files . | "$markdown" paths)
}

# check_fixture CHECK DIR EXPECTED: CHECK fails on the tree in DIR, printing EXPECTED.
check_fixture() {
    local output status=0
    output="$("$1" "$2")" || status=$?
    if ((status == 0)) || [[ "$output" != "$3" ]]; then
        printf 'status %s; it printed:\n%s\nnot:\n%s\n' "$status" "$output" "$3" >&2
        return 1
    fi
}

@test "a link that leads to no file of the tree, or to no anchor, is named whole with its file and line" {
    local tree="$BATS_TEST_TMPDIR/fixture"
    mkdir -p "$tree/docs"
    git -C "$tree" init --quiet
    cat >"$tree/README.md" <<'EOF'
# The tool

## Build, run and test: `cmake`'s way

## Notes
## Notes

See [the design](docs/design.md#why-so), [building](#build-run-and-test-cmakes-way),
[the second notes](#notes-1), the [license
text](LICENSE), [the web](https://example.org/#x) and `[not a link](nowhere.md)`.
A span that goes on: `[still not
a link](nowhere.md)`, and [the docs](docs/).
```
[in a code block](nowhere.md)
```
EOF
    cat >"$tree/docs/design.md" <<'EOF'
<a id="top"></a>
Why so
======

Back to [the notes](../README.md#notes), [missing](../README.md#no-such-section),
[gone](../gone.md) and [out of the tree](../../README.md).
[A note](<with space.md>), [another](notes_(1).md), [the top](#top), [why](#why-so),
<a href="faq.md#faq-top">the FAQ</a>, <a name="here"></a>[here](#here) and
<a href="nowhere.md">nowhere</a>.

<p><img src="missing picture.png"></p>

[a reference]: ../LICENSE#the-terms
See [the checks][checking].

[checking]: ../CHECKING.md
EOF
    printf '# FAQ\n\n<a id="faq-top"></a>\n' >"$tree/docs/faq.md"
    touch "$tree/LICENSE" "$tree/docs/with space.md" "$tree/docs/notes_(1).md"
    # A link that a reference definition gives is named once, at the definition.
    check_fixture check_links "$tree" "docs/design.md:5: ../README.md#no-such-section: no heading of README.md has the anchor #no-such-section
docs/design.md:6: ../gone.md: no file gone.md in the tree
docs/design.md:6: ../../README.md: leads out of the tree
docs/design.md:9: nowhere.md: no file docs/nowhere.md in the tree
docs/design.md:11: missing picture.png: no file docs/missing picture.png in the tree
docs/design.md:13: ../LICENSE#the-terms: no heading of LICENSE has the anchor #the-terms
docs/design.md:16: ../CHECKING.md: no file CHECKING.md in the tree"
}

@test "a path of the tree that a document or a comment names, and that is not there, is named with its file and line" {
    local tree="$BATS_TEST_TMPDIR/fixture"
    mkdir -p "$tree/cmake" "$tree/docs" "$tree/tests/data"
    git -C "$tree" init --quiet
    touch "$tree/tests/output.bats" "$tree/docs/design.md"
    # Named: a stale path in a document's text, code span or code block, in a manual
    # page, in a comment, and in the changelog but in its released entries, which say what
    # each release was. Not read: a placeholder, a path under a build directory or a
    # variable, the code of a script, and a fixture's text.
    cat >"$tree/README.md" <<'EOF'
The tests are tests/output.bats and `tests/write-errors.bats`; see docs/ and
`tests/FILE.bats`, `tests/*.bats`, `cmake/<concern>.cmake`, build/tests/number-test.
```
cmake -P cmake/gone.cmake
```
EOF
    printf '.SH FILES\n.I tests/data/old\n' >"$tree/final-value.1"
    cat >"$tree/cmake/a.cmake" <<'EOF'
# Reads cmake/old.cmake, then tests/output.bats.
include(cmake/other.cmake) # as tests/data/gone says
set(file "$tree/tests/a.bats")
# Placeholders both: tests/number_*.cpp, tests/output{,2}.bats.
EOF
    printf '# Changelog\n\nSee docs/gone.md.\n\n## Unreleased\n\n- docs/new.md\n\n## 1.0.0 - 2026-01-01\n\n- docs/old.md\n' \
        >"$tree/CHANGELOG.md"
    printf 'docs/none.md\n# docs/none.md\n' >"$tree/tests/data/fixture.md"
    printf 'tests/none.bats:1: docs/none.md\n' >"$tree/tests/data/expected"
    check_fixture check_paths "$tree" "CHANGELOG.md:3: docs/gone.md: no file or directory of the tree
CHANGELOG.md:7: docs/new.md: no file or directory of the tree
README.md:1: tests/write-errors.bats: no file or directory of the tree
README.md:4: cmake/gone.cmake: no file or directory of the tree
cmake/a.cmake:1: cmake/old.cmake: no file or directory of the tree
cmake/a.cmake:2: tests/data/gone: no file or directory of the tree
final-value.1:2: tests/data/old: no file or directory of the tree"
    # A tree of no directories has no path to name: an absolute path is none of its.
    local flat="$BATS_TEST_TMPDIR/flat"
    mkdir "$flat"
    git -C "$flat" init --quiet
    echo 'Run /usr/bin/env.' >"$flat/README.md"
    check_paths "$flat" >&2
}

@test "every relative link of the tree's Markdown files leads to a file of the tree, and every anchor to a heading or an element" {
    require_git "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    check_links "$SOURCE_DIR" >&2
}

@test "every path of the tree that a document or a comment names is a file or directory of the tree" {
    require_git "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    check_paths "$SOURCE_DIR" >&2
}
