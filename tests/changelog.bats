#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# CHANGELOG.md as the build converts it: into the package's Debian changelog, and the
# top entry's version and date, which install.bats finds on the manual page; and a
# changelog out of form stops the conversion, and so configure, naming the line.

setup() {
    : "${CMAKE:?CMAKE must name the cmake program}"
    fixtures="$BATS_TEST_DIRNAME/changelog"
    out="$BATS_TEST_TMPDIR/changelog"
    top="$BATS_TEST_TMPDIR/top"
    err="$BATS_TEST_TMPDIR/err"
}

# Converts the given CHANGELOG.md as the build does, the Debian changelog to $out and
# the top entry's version and date to $top.
convert() {
    status=0
    "$CMAKE" -DCHANGELOG="$1" -DOUTPUT="$out" -P "$fixtures/convert.cmake" >"$top" 2>"$err" || status=$?
}

# Checks the last conversion: it failed, naming the line and the reason, and then
# quoting the line as written (which CMake indents by two).
assert_rejected() {
    local at="$1" reason="$2" line="${3-}"
    if ((status == 0)); then
        echo "accepted, expected: $at: $reason" >&2
        return 1
    fi
    # CMake wraps the reason at a space, indenting each line by two.
    local message
    message="$(sed -e ':a' -e 'N' -e '$!ba' -e 's/\n  \([^ ]\)/ \1/g' "$err")"
    if [[ "$message" != *"$at: $reason"* ]] || { [[ -n "$line" ]] && ! grep -qFx -- "    $line" "$err"; }; then
        echo "expected: $at: $reason" >&2
        echo "    $line" >&2
        echo "got:" >&2
        cat "$err" >&2
        return 1
    fi
}

@test "converts two entries to Debian's format, characters that need care and all, and leaves out the unreleased" {
    convert "$fixtures/two-entries.md"
    ((status == 0)) || { cat "$err" >&2; return 1; }
    [[ "$(cat "$top")" == "-- top entry: 2.0.0 2028-02-29" ]] || { cat "$top" >&2; return 1; }
    # The expected file's first line is its license, not part of the changelog.
    diff -u <(tail -n +2 "$fixtures/two-entries.debian") "$out" >&2
}

@test "dpkg-parsechangelog reads the conversion without a warning" {
    if ! command -v dpkg-parsechangelog >/dev/null; then
        skip "dpkg-parsechangelog is not installed (Debian: dpkg-dev)"
    fi
    convert "$fixtures/two-entries.md"
    ((status == 0)) || { cat "$err" >&2; return 1; }
    local parsed
    parsed="$(dpkg-parsechangelog -l "$out" --all --show-field Version 2>"$err")"
    [[ ! -s "$err" ]] || { cat "$err" >&2; return 1; }
    [[ "$parsed" == "2.0.0" ]]
    [[ "$(dpkg-parsechangelog -l "$out" --count 1 --offset 1 --show-field Version)" == "1.0.0" ]]
}

@test "a date that never was stops the conversion at its line" {
    convert "$fixtures/bad-date.md"
    assert_rejected "$fixtures/bad-date.md:9" "the calendar has no day 2026-02-30" "## 1.0.0 - 2026-02-30"
}

@test "rejects each line out of form, quoting it" {
    local changelog="$BATS_TEST_TMPDIR/CHANGELOG.md"
    local long
    long="- $(printf 'x%.0s' $(seq 1 77))"
    # The lines of a changelog, | for a line break; the line at fault; the reason.
    local -a cases=(
        "## 1.0.0 - 2026-00-10|- x" 2 "the calendar has no day 2026-00-10"
        "## 1.0.0 - 2026-13-01|- x" 2 "the calendar has no day 2026-13-01"
        "## 1.0.0 - 2026-01-00|- x" 2 "the calendar has no day 2026-01-00"
        "## 1.0.0 - 2026-01-32|- x" 2 "the calendar has no day 2026-01-32"
        "## 1.0.0 - 2026-04-31|- x" 2 "the calendar has no day 2026-04-31"
        "## 1.0.0 - 2025-02-29|- x" 2 "the calendar has no day 2025-02-29"
        "## 1.0.0 - 2100-02-29|- x" 2 "the calendar has no day 2100-02-29"
        "## 1.0.0 - 26-01-01|- x" 2 "a release heading must read"
        "## 1.0.0 2026-01-01|- x" 2 "a release heading must read"
        "## [Unreleased]|- x|## 1.0.0 - 2026-01-01|- x" 2 "a release heading must read"
        "## 1.0.0 - 2026-01-01|- x|## Unreleased|- y" 4 "only the first entry may be \"## Unreleased\""
        "## Unreleased|- x|## Unreleased|- y|## 1.0.0 - 2026-01-01|- x" 4 "only the first entry may be"
        "## Unreleased||## 1.0.0 - 2026-01-01|- x" 2 "the entry has no items"
        "## Unreleased|* x|## 1.0.0 - 2026-01-01|- x" 3 "expected a release heading"
        "## Unreleased|- x|  x|- x" 0 "no release entry"
        "## v1.0.0 - 2026-01-01|- x" 2 "a release heading must read"
        "## 1.0.0~rc1 - 2026-01-01|- x" 2 "a release heading must read"
        "## 1.0 - 2026-01-01|- x|## 1.0.0 - 2025-12-31|- x" 2 "version 1.0 is not above 1.0.0, the version of the entry below it (line 4)"
        "## 1.0.1 - 2026-01-02|- x|## 1.0.1 - 2026-01-01|- x" 2 "version 1.0.1 is not above 1.0.1"
        "## 1.0.1 - 2026-01-02|- x|## 1.1.0 - 2026-01-01|- x" 2 "version 1.0.1 is not above 1.1.0"
        "## 2.0.0 - 2026-01-03|- x|## 1.0.1 - 2026-01-02|- x|## 1.0.2 - 2026-01-01|- x" 4 "version 1.0.1 is not above 1.0.2"
        "## 1.0.1 - 2026-01-01|- x|## 1.0.0 - 2026-01-02|- x" 2 "the entry's day, 2026-01-01, is not after 2026-01-02, the day of the entry below it (line 4)"
        "## 1.0.1 - 2026-01-01|- x|## 1.0.0 - 2026-01-01|- x" 2 "the entry's day, 2026-01-01, is not after 2026-01-01"
        "## 1.0.0 - 2026-01-01|* x" 3 "expected a release heading"
        "## 1.0.0 - 2026-01-01|x" 3 "expected a release heading"
        "## 1.0.0 - 2026-01-01|  x" 3 "expected a release heading"
        "## 1.0.0 - 2026-01-01|- x||  y" 5 "expected a release heading"
        "## 1.0.0 - 2026-01-01|- x|### Added" 4 "expected a release heading"
        "## 1.0.0 - 2026-01-01|$long" 3 "79 characters; a line may have at most 78"
        # 79 characters in 87 bytes of UTF-8.
        "## 1.0.0 - 2026-01-01|- Thanks to Zoë Ødegård and José Núñez — who saw that a byte is not a character" 3 \
        "79 characters; a line may have at most 78"
        "## 1.0.1 - 2026-01-02||## 1.0.0 - 2026-01-01|- x" 2 "the entry has no items"
        "## 1.0.0 - 2026-01-01|" 2 "the entry has no items"
        "no entry at all" 0 "no release entry"
    )
    local i lines line_number reason
    for ((i = 0; i < ${#cases[@]}; i += 3)); do
        lines="${cases[i]}" line_number="${cases[i + 1]}" reason="${cases[i + 2]}"
        printf '# Changelog\n%s\n' "${lines//|/$'\n'}" >"$changelog"
        convert "$changelog"
        if ((line_number == 0)); then
            assert_rejected "$changelog" "$reason"
        else
            assert_rejected "$changelog:$line_number" "$reason" "$(sed -n "${line_number}p" "$changelog")"
        fi
    done
}

@test "accepts the form at its limits: the days that leap years add, lines of 78 characters, versions by number" {
    local changelog="$BATS_TEST_TMPDIR/CHANGELOG.md" date item
    # Each date with each item: 78 characters of ASCII; 73 characters in 83 bytes of UTF-8.
    local -a items=("- $(printf 'x%.0s' $(seq 1 76))" "- Thanks to Zoë Ødegård and José Núñez — who found the bytes — for a fix.")
    for date in 2028-02-29 2000-02-29 2026-12-31 2026-01-01; do
        for item in "${items[@]}"; do
            printf '## 1.0.0 - %s\n\n%s\n' "$date" "$item" >"$changelog"
            convert "$changelog"
            ((status == 0)) || { echo "$date, $item:" >&2; cat "$err" >&2; return 1; }
        done
    done
    # A version above the one below it by number, not by the characters: 10 is above 9.
    printf '## 1.0.10.1 - 2027-01-01\n- x\n## 1.0.9 - 2026-12-31\n- x\n## 1 - 2026-01-01\n- x\n' >"$changelog"
    convert "$changelog"
    ((status == 0)) || { cat "$err" >&2; return 1; }
    [[ "$(cat "$top")" == "-- top entry: 1.0.10.1 2027-01-01" ]] || { cat "$top" >&2; return 1; }
}
