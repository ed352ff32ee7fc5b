#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The decisions of the build that users and packagers rely on, one case each, which
# fails where its decision is reversed. A case reads the program where the program
# shows the decision, else the commands that the build runs, as Debian's blhc reads a
# build log: a stack protector, say, leaves no trace in a program whose functions have
# no array to protect.

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program that the build made}"
    : "${LINKS_STATICALLY:?LINKS_STATICALLY must say whether configure links statically}"
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    # shellcheck source=SCRIPTDIR/install.bash
    source "$BATS_TEST_DIRNAME/install.bash"
    if ! command -v readelf >/dev/null; then
        skip "readelf is not installed (Debian: binutils)"
    fi
    read_build_commands
}

# Sets compile_command and link_command to the commands with which the build compiles
# main.cpp and links final-value, as the generator wrote them.
read_build_commands() {
    case "${GENERATOR:?GENERATOR must name the CMake generator of the build under test}" in
    "Unix Makefiles")
        local dir="$BUILD_DIR/CMakeFiles/final-value.dir"
        compile_command="$(sed -n 's/^CXX_\(DEFINES\|FLAGS\) = //p' "$dir/flags.make" | paste -sd ' ')"
        link_command="$(cat "$dir/link.txt")"
        ;;
    Ninja | "Ninja Multi-Config")
        local -a file=()
        if [[ "$GENERATOR" != Ninja ]]; then
            file=(-f "build-${BUILD_CONFIG:?BUILD_CONFIG must name the configuration under test}.ninja")
        fi
        local commands
        commands="$("${MAKE_PROGRAM:?MAKE_PROGRAM must name ninja}" -C "$BUILD_DIR" "${file[@]}" -t commands final-value)"
        compile_command="$(grep -E ' -c .*main\.cpp"?$' <<<"$commands")"
        link_command="$(grep -F 'main.cpp.o -o ' <<<"$commands" | grep -vF ' -c ')"
        ;;
    *)
        skip "the commands are read from the Makefile and Ninja generators' files, not from $GENERATOR's"
        ;;
    esac
    [[ -n "$compile_command" && -n "$link_command" ]] ||
        { echo "found no command that compiles main.cpp or links final-value in $BUILD_DIR" >&2; return 1; }
}

# Where a case applies.
always() { true; }
static_build() { [[ "$LINKS_STATICALLY" == ON ]]; }
dynamic_build() { ! static_build; }
optimised_build() { [[ "${BUILD_CONFIG-}" != Debug ]]; }
# compiler_takes FLAG: the build's compiler compiles a program with FLAG, warning of nothing.
compiler_takes() {
    "${COMPILER:?COMPILER must name the C++ compiler of the build under test}" -Werror "$1" -x c++ -c \
        -o "$BATS_TEST_TMPDIR/takes.o" - <<<'int main() { return 0; }' 2>/dev/null
}
# The compiler links a static C++ program, as some systems cannot until a package is added.
compiler_links_statically() {
    "$COMPILER" -static -x c++ -o "$BATS_TEST_TMPDIR/static" - 2>/dev/null <<<'#include <iostream>
int main() { std::cout << 6 << std::endl; }'
}

# The checks. Each prints what it found where that is not what it wants. They run as
# conditions, where a failing command does not end the test, so each checks its own.
no_program_interpreter() {
    local headers
    headers="$(readelf -lW "${1:-$FINAL_VALUE}")" || return
    [[ "$headers" != *" INTERP "* ]] || { echo "$headers" >&2; return 1; }
}
binds_now() {
    local dynamic
    dynamic="$(readelf -dW "$FINAL_VALUE")" || return
    [[ "$dynamic" =~ \((FLAGS|FLAGS_1)\)\ +(Flags:\ )?([A-Z_]+\ )*(BIND_NOW|NOW)( |$'\n'|$) ]] ||
        { echo "$dynamic" >&2; return 1; }
}
stack_not_executable() {
    local headers
    headers="$(readelf -lW "$FINAL_VALUE")" || return
    [[ "$headers" =~ $'\n'\ *GNU_STACK\ [^$'\n']*\ RW\ +0x[0-9a-f]+($'\n'|$) ]] || { echo "$headers" >&2; return 1; }
}
has_relro() {
    local headers
    headers="$(readelf -lW "$FINAL_VALUE")" || return
    [[ "$headers" == *" GNU_RELRO "* ]] || { echo "$headers" >&2; return 1; }
}
# compiled_with FLAG...: each FLAG is a word of the command that compiles main.cpp.
compiled_with() {
    local flag
    for flag in "$@"; do
        [[ " $compile_command " == *" $flag "* ]] || { echo "compiled without $flag: $compile_command" >&2; return 1; }
    done
}
# A level that the command sets, or that the compiler sets itself where it optimises.
fortified() {
    [[ " $compile_command " =~ \ -D_FORTIFY_SOURCE=[1-9]\  ]] && return
    local defines
    defines="$("$COMPILER" -O2 -dM -E -x c++ /dev/null)" || return
    [[ "$defines" == *"#define _FORTIFY_SOURCE "* ]] ||
        { echo "compiled without _FORTIFY_SOURCE: $compile_command" >&2; return 1; }
}
# As g++ is given it (-Wl,--gc-sections) or clang++ (-Xlinker --gc-sections).
linked_with_gc_sections() {
    [[ " $link_command " =~ [[:space:]](-Wl,([^[:space:]]*,)?|-Xlinker[[:space:]]+)--gc-sections[,[:space:]] ]] ||
        { echo "linked without --gc-sections: $link_command" >&2; return 1; }
}
# stripped_install_drops SECTION...
stripped_install_drops() {
    local prefix="$BATS_TEST_TMPDIR/stripped" sections section
    install_build_under_test "$prefix" --strip || return
    sections="$(readelf -SW "$prefix/bin/final-value")" || return
    for section in "$@"; do
        [[ "$sections" != *" $section "* ]] || { echo "the stripped program keeps $section" >&2; return 1; }
    done
}
default_configure_links_statically() {
    local own="$BATS_TEST_TMPDIR/default"
    configure_own_build "$own" >/dev/null || return
    "$CMAKE" --build "$own" --target final-value >/dev/null || return
    no_program_interpreter "$own/final-value"
}

@test "each decision of the build holds where it applies" {
    # Where it applies | the check | the decision
    local -a cases=(
        "static_build | no_program_interpreter | a static build: no program interpreter"
        "dynamic_build | binds_now | a dynamic build binds every symbol at start-up (BIND_NOW)"
        "always | stack_not_executable | the stack is not executable (GNU_STACK RW)"
        "always | has_relro | the relocated data is made read-only (GNU_RELRO)"
        "always | compiled_with -fstack-protector-strong | compiled with -fstack-protector-strong"
        "compiler_takes -fstack-clash-protection | compiled_with -fstack-clash-protection | compiled with -fstack-clash-protection"
        "compiler_takes -fcf-protection | compiled_with -fcf-protection | compiled with -fcf-protection"
        "optimised_build | fortified | fortified (_FORTIFY_SOURCE)"
        "always | compiled_with -ffunction-sections -fdata-sections | compiled with -ffunction-sections -fdata-sections"
        "always | linked_with_gc_sections | linked with --gc-sections"
        "always | stripped_install_drops .symtab .comment | cmake --install --strip drops .symtab and .comment"
        "compiler_links_statically | default_configure_links_statically | a configure with no options links statically"
    )
    local row where check decision failed=()
    for row in "${cases[@]}"; do
        IFS='|' read -r where check decision <<<"$row"
        decision="${decision# }"
        # The cells are commands and their arguments, split at spaces.
        # shellcheck disable=SC2086
        if ! $where; then
            echo "# does not apply here: $decision" >&3
        elif $check; then
            echo "# holds: $decision" >&3
        else
            echo "# does not hold: $decision" >&3
            failed+=("$decision")
        fi
    done
    ((${#failed[@]} == 0)) || { printf 'does not hold: %s\n' "${failed[@]}" >&2; return 1; }
}
