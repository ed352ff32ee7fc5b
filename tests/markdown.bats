#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A test that loads markdown.bash fails where markdown.py cannot run, with what Python or
# the shell says, and does not skip as if a package were missing: markdown.bash skips
# only where configure finds no parser either.

setup() {
    # Where the parsers are, which a fixture's markdown.bash must find to run markdown.py.
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
    fixture="$BATS_TEST_TMPDIR/tests"
    mkdir "$fixture"
    cp "$BATS_TEST_DIRNAME/markdown.bash" "$BATS_TEST_DIRNAME/markdown.py" "$fixture/"
    # Python imports the first sitecustomize on its path: this one takes the installed
    # packages, and so the parsers, off it.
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

@test "a markdown.py that cannot run, or that Python cannot give an installed parser, fails, saying why" {
    local came_to
    came_to="$(load_fixture)"
    [[ "$came_to" == loaded ]] || { echo "as it stands, a test that loads markdown.bash came to: $came_to" >&2; return 1; }
    # Each fault of the fixture's markdown.py, and what the failure must show.
    # shellcheck disable=SC2016 # expanded by eval, below
    local -a cases=(
        'echo "def broken(:" >>"$fixture/markdown.py"' 'SyntaxError'
        'chmod -x "$fixture/markdown.py"' 'Permission denied'
        'rm "$fixture/markdown.py"' 'No such file or directory'
        # A module that none of the parsers is, missing where they are imported.
        'sed -i "s/^import pygments.lexers$/import no_such_module\\n&/" "$fixture/markdown.py"'
        "No module named 'no_such_module'"
        'export PYTHONPATH="$BATS_TEST_TMPDIR/no-packages"' "No module named 'pygments'"
    )
    local i
    for ((i = 0; i < ${#cases[@]}; i += 2)); do
        cp -p "$BATS_TEST_DIRNAME/markdown.py" "$fixture/"
        came_to="$(eval "${cases[i]}" && load_fixture)"
        [[ "$came_to" == *"${cases[i + 1]}"*"(exit status 1)" ]] ||
            { printf 'after %s, a test that loads markdown.bash came to:\n%s\n' "${cases[i]}" "$came_to" >&2; return 1; }
    done
}
