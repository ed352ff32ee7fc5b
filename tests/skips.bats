#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A test says why it skips in one of three forms, which CTest's output shows a builder:
# "not for this build: WHY"; "not here: WHY", for what the machine does not permit; or,
# where a tool is missing, "TOOL is not installed (Debian: PACKAGE)", TOOL one that
# configure looks for, and so names where it is missing, and PACKAGE the one package that
# configure names for it, which the README's apt-get command installs.

setup() {
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git
}

# check_skips DIR TOOLS: prints FILE:LINE: and what is wrong, for each skip of the tests
# of the tree in DIR that is out of form, that names a tool that is not among TOOLS
# (:TOOL=PACKAGE..., as NEEDED_BY_SOME_TESTS gives those that configure looks for) or a
# package other than the one that TOOLS gives it, or whose package the apt-get command
# of DIR's README does not install; fails where one does. A tool named by a variable of
# the tests' environment, "$GTEST_SOURCE_DIR/CMakeLists.txt", is named by its value.
check_skips() {
    local packages
    # As CI reads the command.
    packages="$(cd "$BATS_TEST_DIRNAME/.." && source .ci/common.bash && cd "$1" && readme_packages)" || return 1
    # A call of skip, not a definition of a stand-in for it, skip().
    local command='(^|[;&|{(!]|then|else|do)[[:space:]]*skip([^A-Za-z0-9_(-]|$)' file number line reason
    local one_string='[[:space:]]skip[[:space:]]+"([^"]*)"[[:space:]]*($|[;&|}])' failed=0 tool named given
    local form='^([^ ]+) is not installed \(Debian: ([a-z0-9][a-z0-9.+-]*)\)$'
    local variable='^\$\{?([A-Za-z_][A-Za-z0-9_]*)\}?(.*)$'
    while IFS=: read -r file number line; do
        if [[ "$line" =~ ^[[:space:]]*# ]]; then
            continue
        elif [[ ! " $line" =~ $one_string ]]; then
            echo "$file:$number: a skip gives its reason in one string in double quotes: $line"
        elif reason="${BASH_REMATCH[1]}" && [[ "$reason" == "not for this build: "* || "$reason" == "not here: "* ]]; then
            continue
        elif [[ ! "$reason" =~ $form ]]; then
            echo "$file:$number: \"$reason\": a skip says \"not for this build: WHY\" or \"not here: WHY\"," \
                "or \"TOOL is not installed (Debian: PACKAGE)\""
        else
            tool="${BASH_REMATCH[1]}" named="${BASH_REMATCH[2]}"
            if [[ "$tool" =~ $variable ]] && ! tool="$(printenv "${BASH_REMATCH[1]}")${BASH_REMATCH[2]}"; then
                echo "$file:$number: names its tool by \$${BASH_REMATCH[1]}, which is no variable of the tests' environment"
            elif [[ "$2:" != *":$tool="* ]]; then
                echo "$file:$number: names $tool, which configure does not look for (needed_by_some_tests)"
            elif given="${2#*:"$tool"=}" && given="${given%%:*}" && [[ "$named" != "$given" ]]; then
                echo "$file:$number: names $named for $tool, to which configure gives $given (needed_by_some_tests)"
            elif [[ " $packages " != *" $named "* ]]; then
                echo "$file:$number: names $named, which the README's apt-get command does not install"
            else
                continue
            fi
        fi
        failed=1
    done < <(cd "$1" && tree_files 'tests/*.bats' 'tests/*.bash' | xargs -0 grep -nHE -- "$command")
    ((failed == 0))
}

@test "a skip out of form, or that names a tool that configure does not look for, or another package than configure's, or one that the README does not install, is named with its file and line" {
    local tree="$BATS_TEST_TMPDIR/fixture"
    mkdir -p "$tree/tests/more"
    git -C "$tree" init --quiet
    # shellcheck disable=SC2016 # the backquotes are Markdown's
    printf 'In one command: `apt-get install git dpkg-dev`, the packages.\n' >"$tree/README.md"
    # The fixture's lines, and what the check says of them, each file opening with its license.
    cp "$BATS_TEST_DIRNAME/skips/lines" "$tree/tests/more/a.bats"
    local output status=0 expected
    output="$(FIXTURE_DIR=/opt/fixture check_skips "$tree" \
        :git=git:groff=groff-base:/opt/fixture/CMakeLists.txt=dpkg-dev)" || status=$?
    expected="$(tail -n +2 "$BATS_TEST_DIRNAME/skips/expected")"
    if ((status == 0)) || [[ "$output" != "$expected" ]]; then
        printf 'status %s; it printed:\n%s\nnot:\n%s\n' "$status" "$output" "$expected" >&2
        return 1
    fi
}

@test "each skip of the tests says why in one of the three forms, naming a tool that configure looks for, with the package that configure gives it" {
    require_git "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    check_skips "$SOURCE_DIR" "${NEEDED_BY_SOME_TESTS?NEEDED_BY_SOME_TESTS must give the tools that configure looks for, and their packages}" >&2
}
