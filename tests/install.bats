#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What `cmake --install` puts under a prefix is what a packager ships.

setup() {
    : "${CMAKE:?CMAKE must name the cmake program}"
    : "${BUILD_DIR:?BUILD_DIR must name the build folder to install from}"
    prefix="$BATS_TEST_TMPDIR/prefix"
    "$CMAKE" --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
}

@test "installs the program and its manual page, and nothing else" {
    local -a files
    mapfile -t files < <(cd "$prefix" && find . -type f | sort)
    [[ "${files[*]}" == "./bin/final-value ./share/man/man1/final-value.1" ]]
    [[ -x "$prefix/bin/final-value" ]]
}

@test "the installed program prints the line" {
    [[ "$("$prefix/bin/final-value"; echo x)" == $'The final value of 6 times 2 is 6\nx' ]]
}

@test "the manual page is clean under groff and has its sections" {
    if ! command -v groff >/dev/null; then
        skip "groff is not installed"
    fi
    local page="$prefix/share/man/man1/final-value.1"
    local warnings
    warnings="$(groff -man -ww -z "$page" 2>&1)"
    [[ -z "$warnings" ]] || { echo "$warnings" >&2; return 1; }
    local section
    for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
        grep -qx "\.SH \"\{0,1\}$section\"\{0,1\}" "$page" || { echo "no $section section" >&2; return 1; }
    done
}
