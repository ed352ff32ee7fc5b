#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A line that cannot be written is reported, not passed off as success.
# bats file_tags=emulator

setup() {
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    err="$BATS_TEST_TMPDIR/err"
}

# Checks the last run: status 1 and the one-line message naming the reason.
assert_write_error() {
    local reason="$1"
    if ((status != 1)); then
        echo "exit status $status, expected 1" >&2
        return 1
    fi
    local message
    message="$(cat "$err"; echo x)"
    if [[ "$message" != "final-value: write error: $reason"$'\n'x ]]; then
        echo "unexpected stderr:" >&2
        od -c "$err" >&2
        return 1
    fi
}

# Runs the program with stdout the write end of a pipe whose reader has gone;
# the argument tells env(1) what SIGPIPE should do.
run_into_readerless_pipe() {
    local signal_handling="$1"
    mkfifo "$BATS_TEST_TMPDIR/pipe"
    exec 6<>"$BATS_TEST_TMPDIR/pipe"
    exec 5>"$BATS_TEST_TMPDIR/pipe"
    exec 6<&-
    status=0
    env "$signal_handling" "${final_value[@]}" >&5 2>"$err" || status=$?
    exec 5>&-
}

@test "a full device is a write error" {
    status=0
    "${final_value[@]}" >/dev/full 2>"$err" || status=$?
    assert_write_error "No space left on device"
}

@test "a closed standard output is a write error" {
    status=0
    "${final_value[@]}" >&- 2>"$err" || status=$?
    assert_write_error "Bad file descriptor"
}

@test "a reader that has gone is a write error when SIGPIPE is ignored" {
    run_into_readerless_pipe --ignore-signal=PIPE
    assert_write_error "Broken pipe"
}

@test "a reader that has gone ends the program by SIGPIPE by default" {
    run_into_readerless_pipe --default-signal=PIPE
    [[ "$status" -eq $((128 + $(kill -l PIPE))) ]]
    [[ ! -s "$err" ]]
}
