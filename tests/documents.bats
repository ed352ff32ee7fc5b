#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What the documents say of the program and its build is what they do: the line that
# they quote, the manual page's examples, the README's apt-get command (the Requirements
# table's packages), and the C++ standard and the Debian releases that the README names.
# Of the changelog, only the newest entry that quotes a line, the unreleased changes
# included, describes the program as it is: the entries below it stay as written.
# bats file_tags=emulator

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    written="$("${final_value[@]}")"
}

# Checks each quote of the line in the text on standard input, up to a double quote or
# the line's end; the text, from the document named first, must quote it at least once.
# Where it does not, says so, and what to do where that is given second.
assert_quotes_written_line() {
    local -a quotes
    mapfile -t quotes < <(grep -o 'The final value of[^"]*')
    ((${#quotes[@]} > 0)) || { echo "$1 does not quote the line${2:+; $2}" >&2; return 1; }
    local quote
    for quote in "${quotes[@]}"; do
        [[ "$quote" == "$written" ]] ||
            { echo "$1 quotes \"$quote\"; the program writes \"$written\"${2:+; $2}" >&2; return 1; }
    done
}

@test "the README, the manual page, the package and the changelog's newest entry that quotes it quote the line as written" {
    local file failed=0
    for file in README.md final-value.1 cmake/package.cmake; do
        assert_quotes_written_line "$file" <"$SOURCE_DIR/$file" || failed=1
    done
    awk '/^## / { entry++ } entry && /The final value of/ { newest = newest ? newest : entry } entry == newest' \
        "$SOURCE_DIR/CHANGELOG.md" | assert_quotes_written_line "CHANGELOG.md's newest entry that quotes the line" \
        "add an item under ## Unreleased that quotes the line as the program writes it" || failed=1
    ((failed == 0))
}

@test "the manual page's examples write what it shows, and it shows nothing else as the program's" {
    # The page's commands run final-value from the PATH: the program under test.
    local bin="$BATS_TEST_TMPDIR/bin"
    mkdir "$bin"
    printf '#!/usr/bin/env bash\nexec %s "$@"\n' "$(printf '%q ' "${final_value[@]}")" >"$bin/final-value"
    chmod +x "$bin/final-value"
    # Each block between .EX and .EE: an example, "$ COMMAND" lines each followed by
    # what it writes, or else lines that the program writes.
    local line in_block=0 command="" shown="" examples=0 written="" quoted=()
    run_example() {
        [[ -n "$command" ]] || return 0
        local output
        output="$(PATH="$bin:$PATH" bash -c "$command" 2>&1)" || true
        [[ "$output" == "${shown%$'\n'}" ]] ||
            { printf 'the page shows "%s" writing:\n%s\nit writes:\n%s\n' "$command" "$shown" "$output" >&2; return 1; }
        written+="$output"$'\n'
        examples=$((examples + 1))
        command="" shown=""
    }
    while IFS= read -r line; do
        if [[ "$line" == .EX ]]; then
            in_block=1
        elif [[ "$line" == .EE ]]; then
            run_example
            in_block=0
        elif ((in_block)) && [[ "$line" == '$ '* ]]; then
            run_example
            command="${line#\$ }"
        elif ((in_block)) && [[ -n "$command" ]]; then
            shown+="$line"$'\n'
        elif ((in_block)); then
            quoted+=("$line")
        fi
    done <"$SOURCE_DIR/final-value.1"
    ((examples > 0)) || { echo "final-value.1 has no example" >&2; return 1; }
    for line in "${quoted[@]}"; do
        grep -qxF -- "$line" <<<"$written" ||
            { echo "final-value.1 shows \"$line\", which none of its examples writes" >&2; return 1; }
    done
}

@test "the README's apt-get command installs its Requirements table's packages, less those in parentheses, each once" {
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
    local command table
    # As CI reads it.
    command="$(cd "$SOURCE_DIR" && bash -c 'source .ci/common.bash && readme_packages' | tr ' ' '\n' | LC_ALL=C sort)"
    table="$("$markdown" packages "$SOURCE_DIR/README.md" Requirements | grep -v '^(' | LC_ALL=C sort)"
    [[ -n "$table" && "$command" == "$table" ]] ||
        { diff <(echo "$command") <(echo "$table") | sed -n 's/^</only the command names/p; s/^>/only the table names/p' >&2; return 1; }
}

@test "the README names the C++ standard that main.cpp is compiled to" {
    if [[ ! -f "$BUILD_DIR/compile_commands.json" ]]; then
        skip "not for this build: it has no compile_commands.json, which only the Makefile and Ninja generators write"
    fi
    local flags="$BATS_TEST_TMPDIR/flags" standard
    "$CMAKE" -DBUILD_DIR="$BUILD_DIR" -DSOURCE="$SOURCE_DIR/main.cpp" -DCONFIG="${BUILD_CONFIG-}" -DOUTPUT="$flags" \
        -P "$BATS_TEST_DIRNAME/compile-command.cmake"
    standard="$(sed -n 's/^-std=[a-z]*++//p' "$flags")"
    [[ -n "$standard" ]] || { echo "main.cpp is compiled without -std=: $(paste -sd ' ' "$flags")" >&2; return 1; }
    local named
    named="$(grep -o 'C++[0-9][0-9a-z]*' "$SOURCE_DIR/README.md" | sort -u | paste -sd ' ')"
    [[ "$named" == "C++$standard" ]] ||
        { echo "README.md names ${named:-no standard}; main.cpp is compiled to C++$standard" >&2; return 1; }
}

@test "the README names the Debian releases whose gates CI runs, and no others" {
    local -a releases named
    mapfile -t releases < <(bash "$SOURCE_DIR/.ci/run" --list | sed -n 's/^debian-\([0-9]*\) .*/\1/p')
    ((${#releases[@]} > 0)) || { echo ".ci/run --list names no debian-RELEASE gate" >&2; return 1; }
    local expected="Debian ${releases[0]}" i name
    for ((i = 1; i < ${#releases[@]}; i++)); do
        expected+="$( ((i < ${#releases[@]} - 1)) && echo , || echo ' and') ${releases[i]}"
    done
    mapfile -t named < <(grep -oE 'Debian [0-9]+((, [0-9]+)* and [0-9]+)?' "$SOURCE_DIR/README.md")
    ((${#named[@]} > 0)) || { echo "README.md names no Debian release; CI proves $expected" >&2; return 1; }
    for name in "${named[@]}"; do
        [[ "$name" == "$expected" ]] ||
            { echo "README.md names \"$name\"; CI proves $expected (bash .ci/run --list)" >&2; return 1; }
    done
}
