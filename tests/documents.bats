#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What the documents quote of the line is what the program writes. Of the changelog,
# only the newest entry that quotes a line, the unreleased changes included, describes
# the program as it is: the entries below it stay as written.

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    written="$("${final_value[@]}")"
}

# Checks each quote of the line in the text on standard input, up to a double quote or
# the line's end; the text, from the document named, must quote it at least once.
assert_quotes_written_line() {
    local -a quotes
    mapfile -t quotes < <(grep -o 'The final value of[^"]*')
    ((${#quotes[@]} > 0)) || { echo "$1 does not quote the line" >&2; return 1; }
    local quote
    for quote in "${quotes[@]}"; do
        [[ "$quote" == "$written" ]] ||
            { echo "$1 quotes \"$quote\"; the program writes \"$written\"" >&2; return 1; }
    done
}

@test "the README, the manual page, the package and the changelog's newest entry that quotes it quote the line as written" {
    local file
    for file in README.md final-value.1 cmake/package.cmake; do
        assert_quotes_written_line "$file" <"$SOURCE_DIR/$file"
    done
    awk '/^## / { entry++ } entry && /The final value of/ { newest = newest ? newest : entry } entry == newest' \
        "$SOURCE_DIR/CHANGELOG.md" | assert_quotes_written_line "CHANGELOG.md's newest entry that quotes the line"
}
