#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Starting up is all the program does, so its cost is kept to a budget of user-space
# instructions, counted by callgrind. A count, unlike a time, is the same on every
# machine and every run, so any growth in start-up shows at once. It is a count of
# x86-64 instructions, and the test is registered for x86-64 builds only. Today the
# program takes about 66,500; the floor, a static C program that makes one write(2),
# 17,167.

budget=75000

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program under test}"
    if ! command -v valgrind >/dev/null; then
        skip "valgrind is not installed"
    fi
}

@test "starts, writes the line and exits within the budget of user-space instructions" {
    local log="$BATS_TEST_TMPDIR/callgrind.log" out="$BATS_TEST_TMPDIR/out"
    # glibc's start-up reads every environment variable, so the count is exact only without them.
    env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null --log-file="$log" \
        "$FINAL_VALUE" >"$out"
    [[ "$(cat "$out"; echo x)" == $'The final value of 6 times 2 is 6\nx' ]]

    local count
    count="$(sed -n 's/.*Collected : *//p' "$log")"
    [[ "$count" =~ ^[0-9]+$ ]] || { echo "no count in callgrind's log:" >&2; cat "$log" >&2; return 1; }
    echo "# $count user-space instructions, budget $budget" >&3
    ((count <= budget)) || { echo "start-up took $count instructions, over the budget of $budget" >&2; return 1; }
}
