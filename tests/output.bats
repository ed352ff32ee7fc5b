#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The report line, whatever the program is handed.
# bats file_tags=emulator

setup() {
    # shellcheck source=SCRIPTDIR/program.bash
    source "$BATS_TEST_DIRNAME/program.bash"
    expected="$BATS_TEST_TMPDIR/expected"
    printf '%s' "$expected_line" >"$expected"
    out="$BATS_TEST_TMPDIR/out"
    err="$BATS_TEST_TMPDIR/err"
}

# Runs the program with the given arguments, stdout to a file.
run_program() {
    status=0
    "${final_value[@]}" "$@" >"$out" 2>"$err" || status=$?
}

# as_text FILE: the bytes of FILE as one line of text, quoted as bash's printf %q quotes.
as_text() {
    local text
    text="$(cat "$1"; echo x)"
    printf '%q' "${text%x}"
}

# Checks the last run: status 0, the exact line on stdout, nothing on stderr.
assert_report_line() {
    local what="${1:-run}"
    if ((status != 0)); then
        echo "$what: exit status $status, expected 0" >&2
        return 1
    fi
    if ! cmp -s "$expected" "$out"; then
        printf '%s: standard output is not the report line:\n  expected: %s\n  written:  %s\n' "$what" \
            "$(as_text "$expected")" "$(as_text "$out")" >&2
        return 1
    fi
    if [[ -s "$err" ]]; then
        echo "$what: unexpected stderr:" >&2
        cat "$err" >&2
        return 1
    fi
}

@test "writes exactly the report line, ending in a line feed" {
    run_program
    assert_report_line
}

@test "writes the same line into a pipe" {
    # The program's status, not that of cat, which the pipeline's is without pipefail.
    "${final_value[@]}" 2>"$err" | cat >"$out"
    status="${PIPESTATUS[0]}"
    assert_report_line "pipe"
}

@test "ignores its arguments, whatever they are" {
    local long
    long="$(head -c 100000 /dev/zero | tr '\0' x)"
    local -a thousand
    mapfile -t thousand < <(seq 1 1000)

    run_program; assert_report_line "no arguments"
    run_program --help; assert_report_line "--help"
    run_program --version; assert_report_line "--version"
    run_program -h -v -x; assert_report_line "short options"
    run_program --; assert_report_line "--"
    run_program ''; assert_report_line "an empty string"
    run_program '' '' ''; assert_report_line "several empty strings"
    run_program $'\xff\xfe\xc3\x28'; assert_report_line "bytes that are not UTF-8"
    # shellcheck disable=SC2016 # passed literally, on purpose
    run_program '%s%n%d' '$(false)' '*'; assert_report_line "format and shell characters"
    run_program "$long"; assert_report_line "a 100000-byte argument"
    run_program "${thousand[@]}"; assert_report_line "a thousand arguments"
}

@test "never reads standard input" {
    status=0
    "${final_value[@]}" <&- >"$out" 2>"$err" || status=$?
    assert_report_line "stdin closed"

    # A pipe that this shell holds open at both ends: it never delivers and never ends,
    # so a read would block until timeout gives up.
    mkfifo "$BATS_TEST_TMPDIR/stdin"
    exec 4<>"$BATS_TEST_TMPDIR/stdin"
    status=0
    timeout 10 "${final_value[@]}" <&4 >"$out" 2>"$err" || status=$?
    exec 4<&-
    assert_report_line "stdin a silent pipe"
}

@test "is unaffected by its environment" {
    status=0
    env -i "${final_value[@]}" >"$out" 2>"$err" || status=$?
    assert_report_line "empty environment"

    # C.UTF-8 is in every glibc; a locale that does not exist leaves the C library
    # with C.
    local setting
    for setting in LC_ALL=C.UTF-8 LANG=no_such_locale; do
        status=0
        env "$setting" "${final_value[@]}" >"$out" 2>"$err" || status=$?
        assert_report_line "$setting"
    done
}

# The settings of the tests of other locales: decimal commas, Arabic, and Indian digit
# grouping.
locale_settings=(LC_ALL=de_DE.UTF-8 LC_ALL=fr_FR.UTF-8 LANG=ar_EG.UTF-8 LC_NUMERIC=hi_IN.UTF-8)

# compile_locales: compiles the locales of locale_settings into the directory $locales, of
# the test's own, which LOCPATH names, so that each is present whatever the machine has
# installed, and fails where the C library does not take one.
compile_locales() {
    if ! command -v localedef >/dev/null; then
        skip "localedef is not installed (Debian: libc-bin)"
    fi
    if [[ ! -d /usr/share/i18n/locales ]]; then
        skip "/usr/share/i18n/locales is not installed (Debian: locales)"
    fi
    locales="$BATS_TEST_TMPDIR/locales"
    mkdir "$locales"
    local setting pid complaint
    local -a compiling=()
    for setting in "${locale_settings[@]}"; do
        setting="${setting#*=}"
        localedef -i "${setting%.UTF-8}" -f UTF-8 "$locales/$setting" &
        compiling+=("$!")
    done
    for pid in "${compiling[@]}"; do
        wait "$pid"
    done
    # locale(1) complains of a locale that the C library does not take.
    for setting in "${locale_settings[@]}"; do
        complaint="$(env LOCPATH="$locales" "$setting" locale 2>&1 >/dev/null)"
        [[ -z "$complaint" ]] || { echo "$setting: $complaint" >&2; return 1; }
    done
}

@test "writes the same line in locales that write numbers their own way" {
    compile_locales
    local setting failed=0
    for setting in "${locale_settings[@]}"; do
        status=0
        env LOCPATH="$locales" "$setting" "${final_value[@]}" >"$out" 2>"$err" || status=$?
        assert_report_line "$setting" || failed=1
    done
    ((failed == 0))
}

@test "reads none of the files of the locale that its environment names" {
    require_strace
    compile_locales
    # The line's numbers are written alike in every locale, so only what the program
    # opens shows that it takes one: a program that takes the locale that its environment
    # names looks for its files in LOCPATH first. Each locale that it looks for is named.
    # The sanitizers' leak checker, which ends a program under ptrace, is not run.
    local setting trace="$BATS_TEST_TMPDIR/trace" opened failed=0
    for setting in "${locale_settings[@]}"; do
        env LOCPATH="$locales" "$setting" ASAN_OPTIONS=detect_leaks=0 LSAN_OPTIONS=detect_leaks=0 \
            strace -f -qq -o "$trace" -e trace=%file "${final_value[@]}" >/dev/null
        opened="$(grep -F "$locales/" "$trace")" || continue
        printf '%s: the program looks for the locale'"'"'s files:\n%s\n' "$setting" "$opened" >&2
        failed=1
    done
    ((failed == 0))
}

@test "gives identical bytes on every run" {
    local i
    for i in $(seq 1 20); do
        run_program
        assert_report_line "run $i"
    done
}
