#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Every relative link of the tree's Markdown files leads to a file of the tree, and every
# anchor to a heading of the Markdown file that it names, as a forge renders them: a
# heading's anchor is its text, lower-cased, without punctuation but - and _, each blank
# a -, and -1, -2 ... after a repeat. The check is the project's own: no package of
# Debian 12 or 13 reads the anchors of Markdown's headings (linkchecker follows a
# Markdown file's links to files, not their anchors), and the checkers that do come
# from npm or crates.io, which CI does not install from.

setup() {
    if ! command -v git >/dev/null; then
        skip "git is not installed (Debian: git)"
    fi
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
}

# check_links DIR: prints FILE:LINE: and what is wrong, for each link of the Markdown
# files of the tree in DIR that does not hold, and fails where one does not.
check_links() {
    local files="$BATS_TEST_TMPDIR/tree-files" status=0
    (cd "$1" && tree_files .) | tr '\0' '\n' >"$files"
    local -a documents
    mapfile -t documents < <(grep '\.md$' "$files")
    (cd "$1" && awk "$links_program" "$files" pass=1 "${documents[@]}" pass=2 "${documents[@]}") || status=$?
    return "$status"
}
# shellcheck disable=SC2016 # for awk
links_program='
function slug(text) {
    sub(/^ *#+ */, "", text)
    sub(/ +#+ *$/, "", text)
    gsub(/`/, "", text)
    gsub(/\[/, "", text)
    gsub(/\]\([^)]*\)/, "", text)
    text = tolower(text)
    gsub(/[!-,.\/:-@[-^`{-~]/, "", text)
    gsub(/ /, "-", text)
    return text
}
# The path, from the top, of PATH written in FILE.
function resolve(path, file,    parts, n, i, out, k) {
    if (path ~ /^\//) path = substr(path, 2)
    else if (file ~ /\//) { sub(/[^\/]*$/, "", file); path = file path }
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
        out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
}
function check(target, file, line,    path, anchor, at) {
    if (target ~ /^[A-Za-z][A-Za-z0-9+.-]*:/ || target ~ /^\/\//) return
    sub(/^</, "", target); sub(/>$/, "", target)
    at = index(target, "#")
    path = at ? substr(target, 1, at - 1) : target
    anchor = at ? substr(target, at + 1) : ""
    path = path == "" ? file : resolve(path, file)
    if (path == "") {
        printf "%s:%d: %s: leads out of the tree\n", file, line, target; wrong = 1
    } else if (!(path in tree)) {
        printf "%s:%d: %s: no file %s in the tree\n", file, line, target, path; wrong = 1
    } else if (anchor != "" && !((path, anchor) in anchors)) {
        printf "%s:%d: %s: no heading of %s has the anchor #%s\n", file, line, target, path, anchor; wrong = 1
    }
}
FILENAME == ARGV[1] {
    tree[$0]; path = $0
    while (sub(/\/[^\/]*$/, "", path)) tree[path]
    next
}
FNR == 1 { fenced = 0; in_code = 0 }
/^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
fenced { next }
# What a code span holds is no link, and a span may go on to the next line.
{
    n = split($0, parts, "`")
    text = ""
    for (i = 1; i <= n; i++) if ((i % 2 == 1) != in_code) text = text parts[i]
    if (n > 0 && n % 2 == 0) in_code = !in_code
}
pass == 1 && /^ ? ? ?#+( |$)/ {
    anchor = slug($0)
    if ((FILENAME, anchor) in anchors) anchor = anchor "-" (++repeats[FILENAME, anchor])
    anchors[FILENAME, anchor]
}
pass == 2 {
    while (match(text, /\]\([^)]*\)/)) {
        target = substr(text, RSTART + 2, RLENGTH - 3)
        sub(/ .*/, "", target)
        check(target, FILENAME, FNR)
        text = substr(text, RSTART + RLENGTH)
    }
    if (match(text, /^ ? ? ?\[[^]]+\]: */)) {
        target = substr(text, RLENGTH + 1)
        sub(/ .*/, "", target)
        check(target, FILENAME, FNR)
    }
}
END { exit wrong }
'

@test "a link that leads to no file of the tree, or to no heading, is named with its file and line" {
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
# Why so

Back to [the notes](../README.md#notes), [missing](../README.md#no-such-section),
[gone](../gone.md) and [out of the tree](../../README.md).

[a reference]: ../LICENSE#the-terms
EOF
    touch "$tree/LICENSE"
    local output status=0
    output="$(check_links "$tree")" || status=$?
    local expected="docs/design.md:3: ../README.md#no-such-section: no heading of README.md has the anchor #no-such-section
docs/design.md:4: ../gone.md: no file gone.md in the tree
docs/design.md:4: ../../README.md: leads out of the tree
docs/design.md:6: ../LICENSE#the-terms: no heading of LICENSE has the anchor #the-terms"
    if ((status == 0)) || [[ "$output" != "$expected" ]]; then
        printf 'status %s; it printed:\n%s\nnot:\n%s\n' "$status" "$output" "$expected" >&2
        return 1
    fi
}

@test "every link of the tree's Markdown files leads to a file of the tree, and every anchor to a heading" {
    if ! git -C "$SOURCE_DIR" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        skip "the source directory is not a git work tree, whose files the check reads, as in an unpacked source package"
    fi
    check_links "$SOURCE_DIR" >&2
}
