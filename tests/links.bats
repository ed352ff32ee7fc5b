#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Every relative link of the tree's Markdown files leads to a file of the tree, and every
# anchor to a heading or an HTML element's id or name, as GitHub renders them: links and
# headings read by markdown-it-py (markdown.py links says how).

setup() {
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
}

# check_links DIR: prints FILE:LINE: and what is wrong, for each link of the Markdown
# files of the tree in DIR that does not hold, and fails where one does not.
check_links() {
    (cd "$1" && tree_files . | "$markdown" links)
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
EOF
    printf '# FAQ\n\n<a id="faq-top"></a>\n' >"$tree/docs/faq.md"
    touch "$tree/LICENSE" "$tree/docs/with space.md" "$tree/docs/notes_(1).md"
    local output status=0
    output="$(check_links "$tree")" || status=$?
    local expected="docs/design.md:5: ../README.md#no-such-section: no heading of README.md has the anchor #no-such-section
docs/design.md:6: ../gone.md: no file gone.md in the tree
docs/design.md:6: ../../README.md: leads out of the tree
docs/design.md:9: nowhere.md: no file docs/nowhere.md in the tree
docs/design.md:11: missing picture.png: no file docs/missing picture.png in the tree
docs/design.md:13: ../LICENSE#the-terms: no heading of LICENSE has the anchor #the-terms"
    if ((status == 0)) || [[ "$output" != "$expected" ]]; then
        printf 'status %s; it printed:\n%s\nnot:\n%s\n' "$status" "$output" "$expected" >&2
        return 1
    fi
}

@test "every link of the tree's Markdown files leads to a file of the tree, and every anchor to a heading or an element" {
    require_git "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    check_links "$SOURCE_DIR" >&2
}
