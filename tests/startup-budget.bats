#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# final-value's own start-up, in user-space instructions beyond those of a reference
# built the same way that writes the line as one string (startup-reference.cpp), is
# kept within a budget; docs/design.md gives its reasons and figures.
# bats file_tags=startup

budget=10000

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program under test}"
    if [[ -z "${FINAL_VALUE_REFERENCE-}" ]]; then
        skip "not for this build: the budget is for the one that users get: static, native, without sanitizers or coverage"
    fi
    if [[ "${BUILD_CONFIG-}" != Release ]]; then
        skip "not for this build: the budget is for Release, and this is ${BUILD_CONFIG:-a build of no type}"
    fi
    # shellcheck source=SCRIPTDIR/line-and-probes.bash
    source "$BATS_TEST_DIRNAME/line-and-probes.bash"
    if ! command -v valgrind >/dev/null; then
        skip "valgrind is not installed (Debian: valgrind)"
    fi
}

# Prints the instructions that a run of the program takes, after checking that it
# wrote the line.
instructions() {
    local program="$1" out="$BATS_TEST_TMPDIR/out"
    user_space_instructions "$program" "$out" || return
    [[ "$(cat "$out"; echo x)" == "${expected_line}x" ]] ||
        { echo "$program did not write the line" >&2; return 1; }
}

@test "runs at most the budget of user-space instructions beyond the reference's start-up" {
    local program reference
    program="$(instructions "$FINAL_VALUE")"
    reference="$(instructions "$FINAL_VALUE_REFERENCE")"
    local own=$((program - reference))
    echo "# final-value $program user-space instructions, the reference $reference:" \
        "final-value's own $own, budget $budget" >&3
    ((own <= budget)) ||
        { echo "final-value ran $own instructions beyond the reference, over the budget of $budget" >&2; return 1; }
}
