#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The files that every check of the tree reads (tree_files, in tree-files.bash) are the
# tree as it stands: a new file that git does not track yet is among them, and a deleted
# file, an ignored one and a build directory, wherever it is, are not. A check of the tree
# skips where there is no tree to read, rather than pass on none, and fails where git will
# not read one (require_git).

setup() {
    if ! command -v git >/dev/null; then
        skip "git is not installed (Debian: git)"
    fi
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
}

@test "the tree's files are those that git tracks and the untracked ones that it does not ignore" {
    local tree="$BATS_TEST_TMPDIR/tree"
    mkdir -p "$tree/sub"
    cd "$tree"
    git init --quiet
    echo '*.log' >.gitignore
    touch tracked.cpp deleted.cpp ignored.log new.cpp 'sub/a name with spaces.cpp' notes.md
    git add .gitignore tracked.cpp deleted.cpp
    rm deleted.cpp
    # A build directory inside the tree, under a name that .gitignore does not give.
    configure_own_build "$tree/out" >/dev/null
    local listed
    listed="$(tree_files | tr '\0' '\n' | LC_ALL=C sort | paste -sd '|')"
    [[ "$listed" == ".gitignore|new.cpp|notes.md|sub/a name with spaces.cpp|tracked.cpp" ]] ||
        { echo "tree_files lists: $listed" >&2; return 1; }
    listed="$(tree_files '*.cpp' | tr '\0' '\n' | LC_ALL=C sort | paste -sd '|')"
    [[ "$listed" == "new.cpp|sub/a name with spaces.cpp|tracked.cpp" ]] ||
        { echo "tree_files '*.cpp' lists: $listed" >&2; return 1; }
}

@test "a check of the tree skips where there is no work tree or git lists none of its files, and fails where git refuses one" {
    local tree="$BATS_TEST_TMPDIR/tree" copy none="$BATS_TEST_TMPDIR/none"
    mkdir "$tree" "$none"
    git -C "$tree" init --quiet
    echo 'build/' >"$tree/.gitignore"
    copy="$tree/build/copy"
    mkdir -p "$copy"
    touch "$copy/main.cpp"
    local said
    said="$(require_git_says "$copy")"
    [[ "$said" == "skipped: not here: git lists no file of $copy, which its work tree ignores" ]] ||
        { echo "require_git, in a copy that the work tree ignores: $said" >&2; return 1; }
    said="$(require_git_says "$tree")"
    [[ "$said" == "not skipped" ]] || { echo "require_git, in the work tree: $said" >&2; return 1; }
    # git looks no higher than the test's own directory, whatever holds it.
    said="$(GIT_CEILING_DIRECTORIES="$BATS_TEST_TMPDIR" require_git_says "$none")"
    [[ "$said" == "skipped: not here: $none is not a git work tree, "* ]] ||
        { echo "require_git, in no work tree: $said" >&2; return 1; }
    # git's own switch for its tests of a work tree of another user's, which it refuses.
    said="$(GIT_TEST_ASSUME_DIFFERENT_OWNER=1 require_git_says "$tree")"
    [[ "$said" == "failed: git cannot read the work tree in $tree:"*"dubious ownership"*"safe.directory"* ]] ||
        { echo "require_git, in a work tree of another user's: $said" >&2; return 1; }
}

# require_git_says DIR: what require_git DIR does, in a subshell: the reason that it
# skips for, that it goes on, or that it fails and what it says.
require_git_says() {
    (
        # shellcheck disable=SC2317 # require_git calls it
        skip() { echo "skipped: $1"; exit 0; }
        if require_git "$1" 2>"$BATS_TEST_TMPDIR/said"; then
            echo "not skipped"
        else
            echo "failed: $(cat "$BATS_TEST_TMPDIR/said")"
        fi
    )
}
