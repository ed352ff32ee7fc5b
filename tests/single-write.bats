#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The line leaves in a single write(2) of the whole line, to a file, a pipe or a
# terminal, so that a reader of a pipe gets it whole.
#
# Under an emulator the trace is the emulator's, and means the same: it passes each
# of the program's system calls to the kernel as one call of its own, and writes
# nothing itself. -f follows any thread it starts.
# bats file_tags=emulator

setup() {
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    # A sanitizer's runtime makes write calls of its own, as the coverage runtime does
    # when it writes its counts at exit.
    if [[ -n "${SANITIZERS-}" || "${COVERAGE-}" == 1 ]]; then
        skip "not for this build: one with sanitizers or coverage counters, whose runtime writes too"
    fi
    require_strace
    trace="$BATS_TEST_TMPDIR/trace"
    traced=(strace -f -qq -s 64 -o "$trace" -e trace="$output_calls" "${final_value[@]}")
}

assert_one_whole_write() {
    local -a writes
    # -f puts the process number first.
    mapfile -t writes < <(sed -E 's/^[0-9]+ +//' "$trace")
    # strace writes the line feed as \n.
    local expected="write(1, \"${expected_line%$'\n'}\\n\", ${#expected_line}) = ${#expected_line}"
    if ((${#writes[@]} != 1)) || [[ "${writes[0]}" != "$expected" ]]; then
        echo "expected exactly: $expected" >&2
        echo "traced:" >&2
        cat "$trace" >&2
        return 1
    fi
}

@test "writes the line in one write(2) to a file" {
    "${traced[@]}" >"$BATS_TEST_TMPDIR/out"
    assert_one_whole_write
}

@test "writes the line in one write(2) to a pipe" {
    "${traced[@]}" | cat >/dev/null
    assert_one_whole_write
}

@test "writes the line in one write(2) to a terminal" {
    if ! script -qec true /dev/null </dev/null >/dev/null 2>&1; then
        skip "not here: no pseudo-terminal is available"
    fi
    local command
    printf -v command '%q ' "${traced[@]}"
    script -qec "$command" /dev/null </dev/null >/dev/null
    assert_one_whole_write
}
