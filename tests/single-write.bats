#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A reader of a pipe gets the line whole: it leaves in one write(2) of all 34 bytes.

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program under test}"
    if ! command -v strace >/dev/null; then
        skip "strace is not installed"
    fi
    if ! strace -o /dev/null true 2>/dev/null; then
        skip "strace cannot trace here (ptrace is not permitted)"
    fi
    trace="$BATS_TEST_TMPDIR/trace"
}

# Every system call that could carry output, in one list.
traced_calls=write,writev,pwrite64,pwritev,pwritev2,sendto,sendmsg,sendfile,splice

assert_one_whole_write() {
    local -a writes
    mapfile -t writes <"$trace"
    local expected='write(1, "The final value of 6 times 2 is 6\n", 34) = 34'
    if ((${#writes[@]} != 1)) || [[ "${writes[0]}" != "$expected" ]]; then
        echo "expected exactly: $expected" >&2
        echo "traced:" >&2
        cat "$trace" >&2
        return 1
    fi
}

@test "writes the line in one write(2) to a file" {
    strace -qq -s 64 -e trace="$traced_calls" -o "$trace" "$FINAL_VALUE" >"$BATS_TEST_TMPDIR/out"
    assert_one_whole_write
}

@test "writes the line in one write(2) to a pipe" {
    strace -qq -s 64 -e trace="$traced_calls" -o "$trace" "$FINAL_VALUE" | cat >/dev/null
    assert_one_whole_write
}

@test "writes the line in one write(2) to a terminal" {
    if ! script -qec true /dev/null </dev/null >/dev/null 2>&1; then
        skip "no pseudo-terminal is available"
    fi
    printf -v command '%q ' strace -qq -s 64 -e trace="$traced_calls" -o "$trace" "$FINAL_VALUE"
    script -qec "$command" /dev/null </dev/null >/dev/null
    assert_one_whole_write
}
