#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Starting up is all the program does, so its own start-up is kept to a budget of
# user-space instructions, counted by callgrind: what it runs beyond a reference built
# in the same tree, with the same compiler and link, that writes the same line as one
# string through std::cout (startup-reference.cpp). The C and C++ libraries' start-up
# is in both and drops out, so the budget means the same on every toolchain, and a
# count, unlike a time, is the same on every run. Today final-value runs about 1,600
# instructions more than the reference, on Debian 12 and 13 alike; a static
# initializer that loops 5000 times adds about 30,000.

budget=10000

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program under test}"
    : "${FINAL_VALUE_REFERENCE:?FINAL_VALUE_REFERENCE must name the start-up reference}"
    if ! command -v valgrind >/dev/null; then
        skip "valgrind is not installed"
    fi
}

# Prints the user-space instructions that a run of the program takes, after checking
# that it wrote the line. glibc's start-up reads every environment variable, so the
# count is exact only without them.
instructions() {
    local program="$1" log="$BATS_TEST_TMPDIR/callgrind.log" out="$BATS_TEST_TMPDIR/out"
    env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null --log-file="$log" \
        "$program" >"$out"
    [[ "$(cat "$out"; echo x)" == $'The final value of 6 times 2 is 6\nx' ]] ||
        { echo "$program did not write the line" >&2; return 1; }
    local count
    count="$(sed -n 's/.*Collected : *//p' "$log")"
    [[ "$count" =~ ^[0-9]+$ ]] || { echo "no count in callgrind's log of $program:" >&2; cat "$log" >&2; return 1; }
    echo "$count"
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
