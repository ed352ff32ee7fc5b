# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by .ci/run, .ci/debian and the commands that it runs in its roots. Sourced;
# defines functions and runs nothing but the sourcing of the helpers that it shares.

# shellcheck source=tests/line-and-probes.bash
source tests/line-and-probes.bash
# shellcheck source=tests/tree-files.bash
source tests/tree-files.bash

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

# readme_block HEADING: the commands of the first code block under the README's heading
# "## HEADING", one a line.
readme_block() {
    local block
    block="$(awk -v heading="## $1" '
        $0 == heading { under = 1; next }
        under && /^## / { exit }
        under && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' README.md)"
    if [[ -z "$block" ]]; then
        echo "README.md: no code block under \"## $1\"" >&2
        return 1
    fi
    echo "$block"
}

# readme_script PART...: a bash script that runs the README's commands of each PART in
# turn, as it gives them: run and test, its lines "- run: `...`" and "- test: `...`";
# manual, its one `man -l ...`; install and package, the code blocks under "## Install"
# and "## Debian package", each in a subshell of its own. A line that fails, at any step
# of a && list, ends the script; the run command must end with the program's line. Their
# -j "$(nproc)" is the lower of the job levels, as OMP_NUM_THREADS, which GNU nproc prints.
readme_script() {
    local part commands line build_jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" test_jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
    echo 'set -euo pipefail'
    echo "export OMP_NUM_THREADS=$((build_jobs < test_jobs ? build_jobs : test_jobs))"
    for part in "$@"; do
        case "$part" in
        run | test) commands="$(readme_command "$part")" ;;
        manual)
            # shellcheck disable=SC2016 # the backquotes are the README's
            commands="$(sed -n 's/^.*`\(man -l [^`]*\)`.*$/\1/p' README.md)"
            ;;
        install) commands="$(readme_block Install)" ;;
        package) commands="$(readme_block "Debian package")" ;;
        *) echo "readme_script: no part of the README is named $part" >&2; return 1 ;;
        esac
        printf 'echo %q\n' "-- the README: $part"
        if [[ "$part" == run ]]; then
            printf 'echo %q\n' "\$ $commands"
            # shellcheck disable=SC2016 # for the script to expand
            printf 'output="$(%s)"\n' "$commands"
            # shellcheck disable=SC2016 # for the script to expand
            printf '%s\n' 'printf "%s\n" "$output"' "[[ \"\${output##*\$'\\n'}\" == $(printf %q "${expected_line%$'\n'}") ]] ||" \
                '    { echo "the run command did not end with the line" >&2; exit 1; }'
            continue
        fi
        echo '('
        while IFS= read -r line; do
            printf 'echo %q\n{ %s\n} || exit\n' "\$ $line" "$line"
        done <<<"$commands"
        echo ')'
    done
}

# readme_packages: the Debian packages of the README's apt-get command, on its one line
# "In one command: `apt-get install PACKAGE...`".
readme_packages() {
    local packages
    # shellcheck disable=SC2016 # the backquotes are the README's
    packages="$(sed -n 's/^In one command: `apt-get install \([^`]*\)`.*$/\1/p' README.md)"
    if [[ -z "$packages" || "$packages" == *$'\n'* ]]; then
        echo "README.md: no one line \"In one command: \`apt-get install PACKAGE...\`\"" >&2
        return 1
    fi
    echo "$packages"
}

# work_tree_archive: a tar archive, on standard output, of the tree's files.
work_tree_archive() {
    tree_files . | tar -c --null -T -
}
# copy_work_tree DIRECTORY: the work tree, copied into DIRECTORY.
copy_work_tree() {
    work_tree_archive | tar -x -C "$1"
}

# lintian --pedantic on a package. Lintian learned Static-Built-Using in 2.122, so an
# older one's warning that it does not know the field is shown, and fails no gate.
lint() {
    local output status=0 unknown='W: final-value: unknown-field Static-Built-Using' others
    output="$(lintian --pedantic --display-info --fail-on error,warning "$1" 2>&1)" || status=$?
    printf '%s\n' "$output"
    # lintian takes the comment lines right above an override as its override comment.
    local comment
    comment="$(lintian --show-overrides --fail-on none "$1" 2>/dev/null | sed -n 's/^N: //p')"
    if [[ "$comment" == *SPDX-License-Identifier* ]]; then
        echo "$1: the override comment is more than its reason: $comment" >&2
        return 1
    fi
    if ((status == 0)) || dpkg --compare-versions "$(lintian --print-version)" ge 2.122; then
        return "$status"
    fi
    others="$(grep -E '^[EW]: ' <<<"$output" | grep -vxF "$unknown" || true)"
    [[ -z "$others" ]] && grep -qxF "$unknown" <<<"$output"
}
