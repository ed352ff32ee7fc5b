#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What the documents say of the program and its build is what they do: the README's and
# the manual page's examples write what they show; the package description quotes, in
# double quotes, the line that the program writes and no other text, and the changelog
# quotes it so in an item; the README's apt-get command installs the Requirements
# table's packages; the README names the C++ standard and the Debian releases of the
# build and of CI.
# bats file_tags=emulator

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
}

# The program, as the documents tests run it: with nothing of theirs on its standard input.
written_line() { "${final_value[@]}" </dev/null; }

# assert_examples_write_what_they_show FILE: reads FILE's examples on standard input,
# each between a line .EX and a line .EE: "$ COMMAND" lines, each followed by what it
# writes, or else lines that the program writes. Runs each command, with final-value on
# the PATH the program under test, and nothing on its standard input, and fails where it
# writes other than what FILE shows, where a line that FILE shows as the program's is
# none that an example writes, or where FILE has no example.
assert_examples_write_what_they_show() {
    local bin="$BATS_TEST_TMPDIR/bin"
    mkdir -p "$bin"
    printf '#!/usr/bin/env bash\nexec %s "$@"\n' "$(printf '%q ' "${final_value[@]}")" >"$bin/final-value"
    chmod +x "$bin/final-value"
    local line in_block=0 command="" shown="" examples=0 written="" quoted=()
    run_example() {
        [[ -n "$command" ]] || return 0
        local output
        output="$(PATH="$bin:$PATH" bash -c "$command" </dev/null 2>&1)" || true
        [[ "$output" == "${shown%$'\n'}" ]] ||
            { printf '%s shows "%s" writing:\n%s\nit writes:\n%s\n' "$1" "$command" "$shown" "$output" >&2; return 1; }
        written+="$output"$'\n'
        examples=$((examples + 1))
        command="" shown=""
    }
    while IFS= read -r line; do
        if [[ "$line" == .EX ]]; then
            in_block=1
        elif [[ "$line" == .EE ]]; then
            run_example "$1"
            in_block=0
        elif ((in_block)) && [[ "$line" == '$ '* ]]; then
            run_example "$1"
            command="${line#\$ }"
        elif ((in_block)) && [[ -n "$command" ]]; then
            shown+="$line"$'\n'
        elif ((in_block)); then
            quoted+=("$line")
        fi
    done
    ((examples > 0)) || { echo "$1 has no example" >&2; return 1; }
    for line in "${quoted[@]}"; do
        grep -qxF -- "$line" <<<"$written" ||
            { echo "$1 shows \"$line\", which none of its examples writes" >&2; return 1; }
    done
}

@test "the package description quotes the line as written, in double quotes, and no other text" {
    local description="$BATS_TEST_TMPDIR/description" script="$BATS_TEST_TMPDIR/description.cmake"
    # As cpack reads it.
    # shellcheck disable=SC2016 # for CMake to expand
    printf '%s\n' 'include("${CONFIG}")' 'file(WRITE "${OUTPUT}" "${CPACK_PACKAGE_DESCRIPTION}")' >"$script"
    "$CMAKE" -DCONFIG="$BUILD_DIR/CPackConfig.cmake" -DOUTPUT="$description" -P "$script"
    local written quote
    written="$(written_line)"
    local -a quotes
    # Its lines joined, so that a quote may go on in the next.
    mapfile -t quotes < <(tr '\n' ' ' <"$description" | grep -o '"[^"]*"' | sed 's/^"//; s/"$//')
    local file="the package description (cmake/package.cmake)"
    ((${#quotes[@]} > 0)) || { echo "$file does not quote the line" >&2; return 1; }
    for quote in "${quotes[@]}"; do
        [[ "$quote" == "$written" ]] || { echo "$file quotes \"$quote\"; the program writes \"$written\"" >&2; return 1; }
    done
}

# Its entries stay as written, so the line may be quoted in any of them: where it
# changes, a new item quotes it.
@test "the changelog quotes the line as written, in double quotes, in an item" {
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
    local items="$BATS_TEST_TMPDIR/items" written
    # Each item's lines joined, so that a quote may go on in the next.
    "$markdown" items "$SOURCE_DIR/CHANGELOG.md" >"$items"
    written="$(written_line)"
    grep -qF -- "\"$written\"" "$items" || {
        echo "CHANGELOG.md has no item that quotes \"$written\", the line that the program writes:" \
            "add one under ## Unreleased that quotes it so" >&2
        return 1
    }
}

@test "the manual page's examples write what it shows, and it shows nothing else as the program's" {
    assert_examples_write_what_they_show final-value.1 <"$SOURCE_DIR/final-value.1"
}

@test "the README's examples write what it shows" {
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
    local examples
    examples="$("$markdown" examples "$SOURCE_DIR/README.md")"
    assert_examples_write_what_they_show README.md <<<"$examples"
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
    local flags="$BATS_TEST_TMPDIR/flags" standard
    "$CMAKE" -DBUILD_DIR="$BUILD_DIR" -DSOURCE="$SOURCE_DIR/main.cpp" -DCONFIG="${BUILD_CONFIG-}" -DOUTPUT="$flags" \
        -P "$BATS_TEST_DIRNAME/compile-command.cmake"
    if [[ ! -e "$flags" ]]; then
        skip "not for this build: its generator writes no compile_commands.json, as only the Makefile and Ninja generators do"
    fi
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
