# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by .ci/run and .ci/debian-13. Sourced; defines functions and runs nothing.

# readme_command NAME: the README's command NAME (run or test), from its line
# "- NAME: `COMMAND`", so that CI runs what the README gives.
readme_command() {
    local command
    command="$(sed -n "s/^- $1: \`\([^\`]*\)\`\$/\1/p" README.md)"
    if [[ -z "$command" || "$command" == *$'\n'* ]]; then
        echo "README.md: no one line \"- $1: \`COMMAND\`\"" >&2
        return 1
    fi
    echo "$command"
}

# readme_packages: the Debian packages of the README's one line, "In one line:
# `apt-get install PACKAGE...`".
readme_packages() {
    local packages
    # shellcheck disable=SC2016 # the backquotes are the README's
    packages="$(sed -n 's/^In one line: `apt-get install \([^`]*\)`.*$/\1/p' README.md)"
    if [[ -z "$packages" || "$packages" == *$'\n'* ]]; then
        echo "README.md: no one line \"In one line: \`apt-get install PACKAGE...\`\"" >&2
        return 1
    fi
    echo "$packages"
}

# copy_work_tree DIRECTORY: the work tree as it is, tracked and untracked files alike,
# less what git ignores.
copy_work_tree() {
    git ls-files --cached --others --exclude-standard -z |
        tar -c --null --ignore-failed-read -T - 2>/dev/null | tar -x -C "$1"
}
