#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The files that every check of the tree reads (tree_files, in tree-files.bash) are the
# tree as it stands: a new file that git does not track yet is among them, and a deleted
# file, an ignored one and a build directory, wherever it is, are not.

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
