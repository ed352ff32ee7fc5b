#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What configure decides follows what it is given, on a first configure and on every
# one after it; it prints its progress and the project's messages alone; and where it
# stops, the tests are one that fails, and a test file at fault is named with its line.

setup() {
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    build="$BATS_TEST_TMPDIR/build"
}

# Prints the flags with which the build compiles main.cpp, one a line.
compile_flags() {
    "$CMAKE" -DBUILD_DIR="$build" -DSOURCE="$SOURCE_DIR/main.cpp" -DOUTPUT="$BATS_TEST_TMPDIR/flags" \
        -P "$BATS_TEST_DIRNAME/compile-command.cmake" && cat "$BATS_TEST_TMPDIR/flags"
}

@test "the check of the fortification level is made again when the flags that it was made with change" {
    # The fortification level that the flags set is kept; where they set none, the
    # build sets 2.
    local flags expected levels
    for flags in "" "-D_FORTIFY_SOURCE=1" ""; do
        configure_own_build "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
            -DCMAKE_CXX_FLAGS="$flags" >/dev/null
        expected="${flags:--D_FORTIFY_SOURCE=2}"
        levels="$(compile_flags | grep -o -- '-D_FORTIFY_SOURCE=[0-9]*' | paste -sd ' ')"
        [[ "$levels" == "$expected" ]] ||
            { echo "CMAKE_CXX_FLAGS=\"$flags\": compiled with $levels, expected $expected alone" >&2; return 1; }
    done
}

@test "no C or C++ source of the tree is an input of configure, so that editing one does not configure again" {
    if [[ ! -x /usr/bin/python3 ]]; then
        skip "/usr/bin/python3 is not installed (Debian: python3)"
    fi
    # CMake's file API lists configure's inputs, the files that the build system watches
    # to configure again (cmake-file-api(7), cmakeFiles): those of the tree are neither
    # external nor generated. Configured as the README's test command does.
    mkdir -p "$build/.cmake/api/v1/query"
    touch "$build/.cmake/api/v1/query/cmakeFiles-v1"
    configure_own_build "$build" -DBUILD_TESTING=ON >/dev/null
    local reply=("$build"/.cmake/api/v1/reply/cmakeFiles-v1-*.json) sources
    [[ -f "${reply[0]}" ]] || { echo "configure wrote no cmakeFiles reply" >&2; return 1; }
    sources="$(/usr/bin/python3 -c '
import json, re, sys
for file in json.load(open(sys.argv[1]))["inputs"]:
    if not (file.get("isExternal") or file.get("isGenerated")) and re.search(r"\.(c|cc|cpp|cxx|h|hh|hpp|hxx)$", file["path"]):
        print(file["path"])' "${reply[0]}")"
    [[ -z "$sources" ]] || { printf 'configure reads these, so editing one configures again:\n%s\n' "$sources" >&2; return 1; }
}

@test "a fresh configure prints CMake's own progress and the project's status messages alone" {
    if [[ ! -f "${GTEST_SOURCE_DIR:?GTEST_SOURCE_DIR must name the source directory of GoogleTest}/CMakeLists.txt" ]]; then
        skip "$GTEST_SOURCE_DIR/CMakeLists.txt is not installed (Debian: googletest)"
    fi
    # GoogleTest built from the source that the build under test takes, as where
    # libgtest-dev is not installed.
    local log="$BATS_TEST_TMPDIR/configure.log"
    configure_own_build "$build" -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -DFINAL_VALUE_GTEST_SOURCE_DIR="$GTEST_SOURCE_DIR" >"$log" 2>&1
    local -a expected=(
        '-- The (C|CXX) compiler identification is .+'
        '-- Detecting (C|CXX) (compiler ABI info|compile features)( - (done|failed))?'
        '-- Check for working (C|CXX) compiler: .+ - (skipped|works)'
        # GoogleTest's own search for threads.
        '-- Performing Test CMAKE_HAVE_LIBC_PTHREAD( - Success)?'
        '-- Found Threads: TRUE *'
        '-- (Configuring|Generating) done( \(.+\))?'
        '-- Build files have been written to: .+'
        '-- final-value: .+'
        '-- GoogleTest: .+'
        '-- [^ ]+ not found \(Debian: [^)]+\); without it .+'
    )
    local -a patterns=()
    local pattern
    for pattern in "${expected[@]}"; do
        patterns+=(-e "$pattern")
    done
    if grep -vxE "${patterns[@]}" "$log" >&2; then
        echo "configure printed the lines above, which are neither CMake's own progress nor the project's" >&2
        return 1
    fi
}

@test "a configure that stops among the tests leaves them one test that fails, not the list of the one before" {
    local log="$BATS_TEST_TMPDIR/configure.log" listed
    configure_own_build "$build" -DBUILD_TESTING=ON >"$log" 2>&1 || { cat "$log" >&2; return 1; }
    # A bats that counts other tests than configure reads stops configure among the tests.
    printf '#!/bin/sh\necho 999\n' >"$BATS_TEST_TMPDIR/bats"
    chmod +x "$BATS_TEST_TMPDIR/bats"
    if configure_own_build "$build" -DBUILD_TESTING=ON -DBATS_EXECUTABLE="$BATS_TEST_TMPDIR/bats" >"$log" 2>&1; then
        echo "configure went on with a bats that counts 999 tests" >&2
        return 1
    fi
    listed="$("${CTEST:?CTEST must name the ctest program}" --test-dir "$build" -N 2>&1 | sed -n 's/^ *Test *#[0-9]*: //p')"
    [[ "$listed" == configure-did-not-finish ]] ||
        { echo "after a configure that stopped, ctest -N lists:" >&2; head -n 20 <<<"$listed" >&2; return 1; }
}

# Copies the tree's files to $tree, where a test may change them.
copy_tree() {
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git "$SOURCE_DIR"
    tree="$BATS_TEST_TMPDIR/tree"
    mkdir "$tree"
    (cd "$SOURCE_DIR" && tree_files . | tar -c --null -T -) | tar -x -C "$tree"
}

@test "a test added to a test file, a tag taken out of one, or a tag asked of them, after the first configure takes effect at the next build" {
    copy_tree
    local file="$tree/tests/added.bats" lists="$tree/tests/CMakeLists.txt"
    printf '#!/usr/bin/env bats\n# bats file_tags=startup\n\n@test "one" {\n    true\n}\n' >"$file"
    # A file that stays as it is, with a tag that configure does not ask of it yet.
    printf '#!/usr/bin/env bats\n# bats file_tags=slow\n\n@test "one" {\n    true\n}\n' >"$tree/tests/tagged.bats"
    SOURCE_DIR="$tree" configure_own_build "$build" -DBUILD_TESTING=ON >/dev/null
    printf '#!/usr/bin/env bats\n\n@test "one" {\n    true\n}\n\n@test "two" {\n    true\n}\n' >"$file"
    sed -i 's/^set(bats_tags \(.*\))$/set(bats_tags \1 slow)/' "$lists"
    grep -q '^set(bats_tags .* slow)$' "$lists" || { echo "$lists has no line set(bats_tags TAG...)" >&2; return 1; }
    # Any target's build configures again first where a file that configure read has changed.
    "$CMAKE" --build "$build" --target final-value-docs >/dev/null
    local listed
    listed="$("${CTEST:?CTEST must name the ctest program}" --test-dir "$build" -N -R '^added: ' | sed -n 's/^ *Test *#[0-9]*: //p' | paste -sd '|')"
    [[ "$listed" == "added: one|added: two" ]] || { echo "after the edit, ctest -N lists: $listed" >&2; return 1; }
    listed="$("$CTEST" --test-dir "$build" -N -L startup -R '^added: ' | sed -n 's/^ *Test *#[0-9]*: //p')"
    [[ -z "$listed" ]] || { echo "after the tag was taken out, ctest -N -L startup lists: $listed" >&2; return 1; }
    listed="$("$CTEST" --test-dir "$build" -N -L slow | sed -n 's/^ *Test *#[0-9]*: //p')"
    [[ "$listed" == "tagged: one" ]] || { echo "with the tag slow asked, ctest -N -L slow lists: $listed" >&2; return 1; }
}

@test "a test file that runs the program fails untagged through ctest, naming the tag, and tagged, run by bats alone, names ctest" {
    copy_tree
    sed '/^# bats file_tags=emulator$/d' "$tree/tests/output.bats" >"$tree/tests/untagged.bats"
    SOURCE_DIR="$tree" configure_own_build "$build" -DBUILD_TESTING=ON >/dev/null
    local said
    if said="$("$CTEST" --test-dir "$build" -R '^untagged: writes exactly' --output-on-failure 2>&1)" ||
        [[ "$said" != *"/tests/untagged.bats runs the program: tag it so, with a line # bats file_tags=emulator"* ]]; then
        printf 'ctest of an untagged copy of output.bats said:\n%s\n' "$said" >&2
        return 1
    fi
    # As from a user's shell, with the bats that the build under test found, and the system's
    # PATH: bats puts a directory of its own first on the tests'.
    local bats
    bats="$("$CMAKE" -N -LA "${BUILD_DIR:?BUILD_DIR must name the build directory}" | sed -n 's/^BATS_EXECUTABLE:FILEPATH=//p')"
    if said="$(cd "$tree" && env -i PATH=/usr/bin:/bin FINAL_VALUE="$FINAL_VALUE" "$bats" tests/output.bats 2>&1)" ||
        [[ "$said" == *"tag it so"* || "$said" != *"ctest --test-dir build -R '^output: ' --output-on-failure"* ]]; then
        printf 'bats tests/output.bats, without CTest, said:\n%s\n' "$said" >&2
        return 1
    fi
}

@test "a test file that declares a name twice stops configure, naming the file, the line and the name" {
    copy_tree
    local file="$tree/tests/twice.bats" log="$BATS_TEST_TMPDIR/configure.log" i
    # How the second test "one" is declared, and what configure says of it, whatever bats
    # says of the same file, with its blanks and line breaks each one blank, as CMake
    # breaks a message's lines.
    local -a cases=(
        '@test "one" {' "$file:7: a second test named \"one\" @test \"one\" {"
        '@test "one"  {' "The lines that name @test otherwise: $file:7: @test \"one\" {"
    )
    for ((i = 0; i < ${#cases[@]}; i += 2)); do
        printf '#!/usr/bin/env bats\n\n@test "one" {\n    true\n}\n\n%s\n    true\n}\n' "${cases[i]}" >"$file"
        if SOURCE_DIR="$tree" configure_own_build "$build" -DBUILD_TESTING=ON >"$log" 2>&1; then
            echo "configure went on with a second test declared as ${cases[i]}" >&2
            return 1
        fi
        [[ "$(tr -s ' \n' '  ' <"$log")" == *"${cases[i + 1]}"* ]] ||
            { printf 'with %s, configure did not say:\n%s\nbut:\n' "${cases[i]}" "${cases[i + 1]}" >&2; cat "$log" >&2; return 1; }
    done
}

@test "configure names a tool that some tests need and that it does not find once, and none that it finds" {
    # The machine's programs but groff, on a PATH of their own, and no other place searched.
    local bin="$BATS_TEST_TMPDIR/bin" log="$BATS_TEST_TMPDIR/configure.log" program
    mkdir "$bin"
    for program in /usr/bin/*; do
        [[ "${program##*/}" == groff ]] || ln -s "$program" "$bin/"
    done
    PATH="$bin" configure_own_build "$build" -DBUILD_TESTING=ON -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$log" 2>&1 ||
        { cat "$log" >&2; return 1; }
    local named
    named="$(grep -c '^-- groff not found (Debian: groff-base); without it ' "$log")" || true
    ((named == 1)) || { echo "configure named groff $named times:" >&2; grep -- ' not found' "$log" >&2; return 1; }
    while read -r program; do
        [[ ! -e "$program" && ! -e "$bin/$program" ]] ||
            { echo "configure names $program, which is there, as not found" >&2; return 1; }
    done < <(sed -n 's/^-- \([^ ]*\) not found (Debian: .*/\1/p' "$log")
}
