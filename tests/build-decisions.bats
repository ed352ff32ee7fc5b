#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The decisions of the build that users and packagers rely on, one case each, which
# fails where its decision is reversed or a later flag undoes it. A case reads the
# program where the program shows the decision; else the command that compiles main.cpp,
# per-source options and all, or links the program: a stack protector, say, leaves no
# trace in a program whose functions have no array to protect.

setup() {
    : "${FINAL_VALUE:?FINAL_VALUE must name the program that the build made}"
    : "${LINKS_STATICALLY:?LINKS_STATICALLY must say whether configure links statically}"
    : "${COMPILER:?COMPILER must name the C++ compiler of the build under test}"
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    # shellcheck source=SCRIPTDIR/install.bash
    source "$BATS_TEST_DIRNAME/install.bash"
    if ! command -v readelf >/dev/null; then
        skip "readelf is not installed (Debian: binutils)"
    fi
    compile_flags=()
    link_command=""
    read_build_commands "$BUILD_DIR" "${BUILD_CONFIG-}" compile_flags link_command
}

# read_build_commands DIR CONFIG FLAGS-ARRAY LINK-VARIABLE: sets FLAGS-ARRAY to the flags of
# the command with which the build in DIR compiles main.cpp, per-source options included,
# from compile_commands.json, and LINK-VARIABLE to the command with which it links
# final-value, as the generator wrote it. Skips where the generator writes no
# compile_commands.json (compile-command.cmake).
read_build_commands() {
    local dir="$1" configuration="$2" flags="$BATS_TEST_TMPDIR/compile-flags"
    local -n flags_of_main="$3" link_of_program="$4"
    rm -f "$flags"
    "$CMAKE" -DBUILD_DIR="$dir" -DSOURCE="$SOURCE_DIR/main.cpp" -DCONFIG="$configuration" -DOUTPUT="$flags" \
        -P "$BATS_TEST_DIRNAME/compile-command.cmake" || return
    if [[ ! -e "$flags" ]]; then
        skip "not for this build: the generator of $dir writes no compile_commands.json, as only the Makefile and Ninja generators do"
    fi
    mapfile -t flags_of_main <"$flags"
    ((${#flags_of_main[@]} > 0)) || { echo "found no flags in the command that compiles main.cpp in $dir" >&2; return 1; }
    if [[ -f "$dir/CMakeFiles/final-value.dir/link.txt" ]]; then
        link_of_program="$(cat "$dir/CMakeFiles/final-value.dir/link.txt")"
    else
        # Ninja Multi-Config writes a file for each configuration.
        local -a file=()
        if [[ -f "$dir/build-$configuration.ninja" ]]; then
            file=(-f "build-$configuration.ninja")
        fi
        local ninja
        ninja="$(sed -n 's/^CMAKE_MAKE_PROGRAM:[A-Z]*=//p' "$dir/CMakeCache.txt")"
        # Where none is found, the message below says so.
        link_of_program="$("$ninja" -C "$dir" "${file[@]}" -t commands final-value |
            grep -E -- ' -o ([^ ]*/)?final-value( |$)' | grep -vF ' -c ')" || true
    fi
    [[ -n "$link_of_program" ]] || { echo "found no command that links final-value in $dir" >&2; return 1; }
}

# Where a case applies.
always() { true; }
static_build() { [[ "$LINKS_STATICALLY" == ON ]]; }
dynamic_build() { ! static_build; }
optimised_build() { [[ "${BUILD_CONFIG-}" != Debug ]]; }
# compiler_takes FLAG: the build's compiler compiles a program with FLAG, warning of nothing.
compiler_takes() {
    "$COMPILER" -Werror "$1" -x c++ -c -o "$BATS_TEST_TMPDIR/takes.o" - <<<'int main() { return 0; }' 2>/dev/null
}
# The compiler links a static C++ program, as some systems cannot until a package is added.
compiler_links_statically() {
    "$COMPILER" -static -x c++ -o "$BATS_TEST_TMPDIR/static" - 2>/dev/null <<<'#include <iostream>
int main() { std::cout << 6 << std::endl; }'
}

# The checks. Each prints what it found where that is not what it wants. They run as
# conditions, where a failing command does not end the test, so each checks its own.
#
# A flag is judged by what the whole command means to the compiler, where the last of two
# conflicting flags takes precedence: by the macros that the compiler defines for the
# command where it has one for the decision, else by the last word of the two.

# defines MACRO VALUE-PATTERN [FLAGS-ARRAY]: the compiler defines MACRO, to a value that
# matches the extended regular expression, for the flags (by default, main.cpp's).
defines() {
    local -n flags_of_compile="${3:-compile_flags}"
    local macros
    macros="$("$COMPILER" "${flags_of_compile[@]}" -dM -E -x c++ /dev/null)" || return
    grep -qxE "#define $1 ($2)" <<<"$macros" ||
        { echo "the compiler defines no $1 matching $2 for: ${flags_of_compile[*]}" >&2; return 1; }
}
protects_the_stack() { defines '__SSP_(STRONG|ALL)__' '[0-9]+'; }
marks_control_flow() { defines __CET__ 3; }
# Fortification needs the optimiser: without it, glibc leaves the calls as they are.
fortified() { defines _FORTIFY_SOURCE '[1-9]' && defines __OPTIMIZE__ 1; }
# last_word_is WANTED UNWANTED [WORD...]: of the words, by default main.cpp's flags, the last
# that is WANTED or UNWANTED is WANTED.
last_word_is() {
    local wanted="$1" unwanted="$2" word last=""
    shift 2
    (($# > 0)) || set -- "${compile_flags[@]}"
    for word in "$@"; do
        if [[ "$word" == "$wanted" || "$word" == "$unwanted" ]]; then
            last="$word"
        fi
    done
    [[ "$last" == "$wanted" ]] || { echo "${last:-neither $wanted nor $unwanted} decides, in: $*" >&2; return 1; }
}
compiled_in_sections() {
    last_word_is -ffunction-sections -fno-function-sections && last_word_is -fdata-sections -fno-data-sections
}
# As g++ is given them (-Wl,A,B) or clang++ (-Xlinker A).
linked_with_gc_sections() {
    local -a words options=() parts
    read -ra words <<<"$link_command"
    local i
    for ((i = 0; i < ${#words[@]}; i++)); do
        case "${words[i]}" in
        -Wl,*)
            IFS=, read -ra parts <<<"${words[i]#-Wl,}"
            options+=("${parts[@]}")
            ;;
        -Xlinker) options+=("${words[++i]}") ;;
        esac
    done
    last_word_is --gc-sections --no-gc-sections "${options[@]}"
}

# The program as readelf shows it: program_shows OPTION PATTERN [PROGRAM], PATTERN an
# extended regular expression that one line of `readelf OPTION` matches.
program_shows() {
    local shown
    shown="$(readelf "$1" -W "${3:-$FINAL_VALUE}")" || return
    grep -qE -- "$2" <<<"$shown" || { echo "readelf $1 shows no line that matches $2:" >&2; echo "$shown" >&2; return 1; }
}
program_lacks() {
    local shown
    shown="$(readelf "$1" -W "${3:-$FINAL_VALUE}")" || return
    ! grep -E -- "$2" <<<"$shown" >&2 || { echo "readelf $1 shows that line" >&2; return 1; }
}
# -static, not -static-pie: no program interpreter, and an image at a fixed address.
static_executable() {
    program_lacks -l ' INTERP ' "${1-}" && program_shows -h '^ *Type: +EXEC ' "${1-}"
}
position_independent() { program_shows -h '^ *Type: +DYN '; }
binds_now() { program_shows -d '\((FLAGS|FLAGS_1)\) +(Flags: )?([A-Z_]+ )*(BIND_NOW|NOW)( |$)'; }
stack_not_executable() { program_shows -l '^ *GNU_STACK .* RW +0x[0-9a-f]+$'; }
has_relro() { program_shows -l '^ *GNU_RELRO '; }
keeps_symbols() { program_shows -S ' \.symtab '; }
# stripped_install_drops SECTION...
stripped_install_drops() {
    local prefix="$BATS_TEST_TMPDIR/stripped" section
    install_build_under_test "$prefix" --strip || return
    for section in "$@"; do
        program_lacks -S " \\$section " "$prefix/bin/final-value" || return
    done
}

# A configure with no options, as the README gives it, with the build under test's compiler:
# the environment's default generator and build type left out, built once for the cases
# that read it.
default_configure() {
    default="$BATS_TEST_TMPDIR/default"
    [[ ! -x "$default/final-value" ]] || return 0
    (unset CMAKE_GENERATOR CMAKE_BUILD_TYPE && configure_own_build "$default" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) \
        >/dev/null || return
    "$CMAKE" --build "$default" --target final-value >/dev/null || return
    read_build_commands "$default" "" default_flags default_link
}
default_configure_builds_release() {
    default_configure || return
    grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$default/CMakeCache.txt" ||
        { grep '^CMAKE_BUILD_TYPE:' "$default/CMakeCache.txt" >&2; return 1; }
    defines __OPTIMIZE__ 1 default_flags && defines NDEBUG '1?' default_flags
}
default_configure_links_statically() {
    default_configure && static_executable "$default/final-value"
}

@test "each decision of the build holds where it applies" {
    # Where it applies | the check | the decision
    local -a cases=(
        "static_build | static_executable | a static build: no program interpreter, at a fixed address (-static)"
        "dynamic_build | position_independent | a dynamic build is position-independent (PIE)"
        "dynamic_build | binds_now | a dynamic build binds every symbol at start-up (BIND_NOW)"
        "always | stack_not_executable | the stack is not executable (GNU_STACK RW)"
        "always | has_relro | the relocated data is made read-only (GNU_RELRO)"
        "always | keeps_symbols | the program keeps its symbol table, for debuggers (no -s)"
        "always | protects_the_stack | compiled with -fstack-protector-strong (__SSP_STRONG__)"
        "compiler_takes -fstack-clash-protection | last_word_is -fstack-clash-protection -fno-stack-clash-protection | compiled with -fstack-clash-protection"
        "compiler_takes -fcf-protection | marks_control_flow | compiled with -fcf-protection (__CET__ 3)"
        "optimised_build | fortified | fortified (_FORTIFY_SOURCE, optimised)"
        "always | compiled_in_sections | compiled with -ffunction-sections -fdata-sections"
        "always | linked_with_gc_sections | linked with --gc-sections"
        "always | stripped_install_drops .symtab .comment | cmake --install --strip drops .symtab and .comment"
        "always | default_configure_builds_release | a configure with no options builds Release (optimised, NDEBUG)"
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

@test "compile-command.cmake stops where a Makefile or Ninja generator wrote no compile_commands.json, and writes nothing for another" {
    local dir="$BATS_TEST_TMPDIR/generated" row generator status said
    # The generator | whether CMake writes compile_commands.json with it
    local -a cases=("Unix Makefiles|yes" "Ninja|yes" "Ninja Multi-Config|yes" "Watcom WMake|yes" "Green Hills MULTI|no" "Xcode|no")
    mkdir "$dir"
    for row in "${cases[@]}"; do
        generator="${row%|*}"
        echo "CMAKE_GENERATOR:INTERNAL=$generator" >"$dir/CMakeCache.txt"
        rm -f "$dir/flags"
        status=0
        said="$("$CMAKE" -DBUILD_DIR="$dir" -DSOURCE=main.cpp -DOUTPUT="$dir/flags" \
            -P "$BATS_TEST_DIRNAME/compile-command.cmake" 2>&1)" || status=$?
        if [[ "$row" == *'|yes' ]]; then
            ((status != 0)) && [[ "$(tr -s ' \n' ' ' <<<"$said")" == *"$dir/compile_commands.json is missing, which the $generator generator writes"* ]] ||
                { echo "$generator, without compile_commands.json: status $status: $said" >&2; return 1; }
        elif ((status != 0)) || [[ -e "$dir/flags" ]]; then
            echo "$generator: status $status, $(ls "$dir"): $said" >&2
            return 1
        fi
    done
}
