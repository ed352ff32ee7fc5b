#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# markdown.bash skips the tests that load it only where a parser that markdown.py
# imports is not installed: where markdown.py itself cannot run, they fail, with what
# Python or the shell says, rather than skip as if a package were missing.

setup() {
    if [[ ! -x /usr/bin/python3 ]]; then
        skip "python3 is not installed (Debian: python3)"
    fi
    fixture="$BATS_TEST_TMPDIR/tests"
    mkdir "$fixture"
    cp "$BATS_TEST_DIRNAME/markdown.bash" "$BATS_TEST_DIRNAME/markdown.py" "$fixture/"
    # Python imports the first sitecustomize on its path: this one takes the installed
    # packages, and so the parsers, off it, as on a machine without them.
    mkdir "$BATS_TEST_TMPDIR/no-packages"
    echo 'import sys; sys.path[:] = [p for p in sys.path if not p.endswith("-packages")]' \
        >"$BATS_TEST_TMPDIR/no-packages/sitecustomize.py"
}

# load_fixture: what a test that loads the fixture's markdown.bash comes to, with a
# stand-in for bats' skip: "skipped: REASON", "loaded", or its failure and what it said.
load_fixture() {
    local status=0 said
    said="$(bash -c 'set -e; skip() { echo "skipped: $1"; exit 0; }; source "$1/markdown.bash"; echo loaded' \
        _ "$fixture" 2>&1)" || status=$?
    echo "${said}$( ((status == 0)) || echo " (exit status $status)")"
}

@test "a parser that is not installed skips, and a markdown.py that cannot run fails, saying why" {
    local came_to
    came_to="$(PYTHONPATH="$BATS_TEST_TMPDIR/no-packages" load_fixture)"
    [[ "$came_to" =~ ^skipped:\ [a-z_]+\ is\ not\ installed\ for\ /usr/bin/python3\ \(Debian:\ .+\)$ ]] ||
        { echo "without the parsers: $came_to" >&2; return 1; }
    # Each fault of the fixture's markdown.py, and what the failure must show.
    # shellcheck disable=SC2016 # expanded by eval, below
    local -a cases=(
        'echo "def broken(:" >>"$fixture/markdown.py"' 'SyntaxError'
        'chmod -x "$fixture/markdown.py"' 'Permission denied'
        'rm "$fixture/markdown.py"' 'No such file or directory'
        # A module that none of the parsers is, missing where they are imported.
        'sed -i "s/^    import pygments.lexers$/    import no_such_module\\n&/" "$fixture/markdown.py"'
        "No module named 'no_such_module'"
    )
    local i
    for ((i = 0; i < ${#cases[@]}; i += 2)); do
        cp -p "$BATS_TEST_DIRNAME/markdown.py" "$fixture/"
        eval "${cases[i]}"
        came_to="$(load_fixture)"
        [[ "$came_to" == *"${cases[i + 1]}"*"(exit status 1)" ]] ||
            { printf 'after %s, a test that loads markdown.bash came to:\n%s\n' "${cases[i]}" "$came_to" >&2; return 1; }
    done
}
