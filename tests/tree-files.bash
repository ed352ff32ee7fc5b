# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The tree's files, which every check of the tree reads: the format and spelling targets,
# the gates and the tests that read the tree. Sourced; defines functions.

# tree_files [PATHSPEC...]: the files of the tree as it stands, each ended by a NUL: those
# that git tracks and the untracked ones that it does not ignore, such as a new file not
# yet added, less those deleted.
tree_files() {
    local file
    git ls-files -z --cached --others --exclude-standard --deduplicate -- "$@" | while IFS= read -r -d '' file; do
        [[ ! -e "$file" ]] || printf '%s\0' "$file"
    done
}

# require_git [DIR]: skips the test where git is not installed, or where there is no tree
# in DIR to read: no git work tree, as in an unpacked source package, or a directory that
# its work tree ignores, such as a copy of the tree in a build directory. Fails, with what
# git says, where git will not read the work tree, such as another user's ("dubious
# ownership"), or cannot.
require_git() {
    command -v git >/dev/null || skip "git is not installed (Debian: git)"
    [[ -n "${1-}" ]] || return 0
    local said
    # git's words in the C locale tell a directory of no work tree from any other failure.
    if ! said="$(LC_ALL=C git -C "$1" rev-parse 2>&1)"; then
        [[ "$said" == "fatal: not a git repository"* ]] ||
            { printf 'git cannot read the work tree in %s:\n%s\n' "$1" "$said" >&2; return 1; }
        skip "not here: $1 is not a git work tree, whose files the check reads, as in an unpacked source package"
    fi
    [[ -n "$(cd "$1" && tree_files . | tr '\0' '\n' | sed -n 1p)" ]] ||
        skip "not here: git lists no file of $1, which its work tree ignores"
}
