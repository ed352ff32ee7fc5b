#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What the documents quote of the line is what the program writes.

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    written="$("${final_value[@]}")"
}

# Checks each quote of the line in the file, up to a double quote or the line's end;
# the file must quote it at least once.
assert_quotes_written_line() {
    local file="$SOURCE_DIR/$1"
    local -a quotes
    mapfile -t quotes < <(grep -o 'The final value of[^"]*' "$file")
    ((${#quotes[@]} > 0)) || { echo "$1 does not quote the line" >&2; return 1; }
    local quote
    for quote in "${quotes[@]}"; do
        [[ "$quote" == "$written" ]] ||
            { echo "$1 quotes \"$quote\"; the program writes \"$written\"" >&2; return 1; }
    done
}

@test "the README, the manual page, the changelog and the package quote the line as written" {
    local file
    for file in README.md final-value.1 CHANGELOG.md cmake/package.cmake; do
        assert_quotes_written_line "$file"
    done
}
