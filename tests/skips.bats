#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A test says why it skips in one of three forms, which CTest's output shows a builder:
# "not for this build: WHY"; "not here: WHY", for what the machine does not permit; or,
# where a tool is missing, a reason that names the Debian packages that give it, as
# "TOOL is not installed (Debian: PACKAGE)", each in the README's Requirements table,
# whose packages a Debian gate installs and nothing else.

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    # shellcheck source=SCRIPTDIR/markdown.bash
    source "$BATS_TEST_DIRNAME/markdown.bash"
    if ! git -C "$SOURCE_DIR" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        skip "not here: the source directory is not a git work tree, whose files the check reads, as in an unpacked source package"
    fi
}

# check_skips DIR: prints FILE:LINE: and what is wrong, for each skip of the tests of the
# tree in DIR out of form, or that names a package that its README's Requirements do not;
# fails where one does.
check_skips() {
    local -a packages
    mapfile -t packages < <("$markdown" packages "$1/README.md" Requirements | tr -d '()')
    local command='(^|[;&|{(!]|then|else|do)[[:space:]]*skip([^A-Za-z0-9_-]|$)' one_string file number line reason
    local named='^.*\(Debian: ([a-z0-9][a-z0-9.+-]*)((, | and )[a-z0-9][a-z0-9.+-]*)*\)$' package failed=0
    while IFS=: read -r file number line; do
        if [[ "$line" =~ ^[[:space:]]*# ]]; then
            continue
        fi
        one_string='[[:space:]]*skip[[:space:]]+"([^"]*)"[[:space:]]*($|[;&|}])'
        if [[ ! "$line" =~ $one_string ]]; then
            echo "$file:$number: a skip gives its reason in one string in double quotes: $line"
            failed=1
            continue
        fi
        reason="${BASH_REMATCH[1]}"
        [[ "$reason" != "not for this build: "* && "$reason" != "not here: "* ]] || continue
        if [[ ! "$reason" =~ $named ]]; then
            echo "$file:$number: \"$reason\": a skip says \"not for this build: WHY\" or \"not here: WHY\"," \
                "or names the Debian packages that give the missing tool, as \"TOOL is not installed (Debian: PACKAGE)\""
            failed=1
            continue
        fi
        reason="${reason##*(Debian: }"
        for package in ${reason//,/ }; do
            package="${package%)}"
            if [[ "$package" != and && " ${packages[*]} " != *" $package "* ]]; then
                echo "$file:$number: names $package, which the README's Requirements table does not"
                failed=1
            fi
        done
    done < <(cd "$1" && tree_files 'tests/*.bats' 'tests/*.bash' | xargs -0 grep -nHE -- "$command")
    ((failed == 0))
}

@test "a skip out of form, or that names a package that the Requirements do not, is named with its file and line" {
    local tree="$BATS_TEST_TMPDIR/fixture"
    mkdir -p "$tree/tests/more"
    git -C "$tree" init --quiet
    cat >"$tree/README.md" <<'EOF'
## Requirements

| for | Debian package |
|---|---|
| a tool | `git`, `dpkg-dev` (and `file`) |
EOF
    # The fixture's lines, and what the check says of them, each file opening with its license.
    cp "$BATS_TEST_DIRNAME/skips/lines" "$tree/tests/more/a.bats"
    local output status=0
    output="$(check_skips "$tree")" || status=$?
    local expected
    expected="$(tail -n +2 "$BATS_TEST_DIRNAME/skips/expected")"
    if ((status == 0)) || [[ "$output" != "$expected" ]]; then
        printf 'status %s; it printed:\n%s\nnot:\n%s\n' "$status" "$output" "$expected" >&2
        return 1
    fi
}

@test "each skip of the tests says why in one of the three forms, naming packages of the README's Requirements" {
    check_skips "$SOURCE_DIR" >&2
}
