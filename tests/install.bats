#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# What `cmake --install` puts under a prefix, and nothing else: the program as the build
# made it, and its manual page, changelog and license, of the project's version; the
# license in Debian's copyright format.

setup() {
    : "${PROJECT_VERSION:?PROJECT_VERSION must give the version that CMakeLists.txt sets}"
    : "${FINAL_VALUE:?FINAL_VALUE must name the program that the build made}"
    # shellcheck source=SCRIPTDIR/install.bash
    source "$BATS_TEST_DIRNAME/install.bash"
    prefix="$BATS_TEST_TMPDIR/prefix"
    install_build_under_test "$prefix"
}

@test "installs the program, its manual page, changelog and license, and nothing else" {
    local -a files
    mapfile -t files < <(cd "$prefix" && find . -type f | LC_ALL=C sort)
    local -a expected=(
        ./bin/final-value
        ./share/doc/final-value/changelog.gz
        ./share/doc/final-value/copyright
        ./share/man/man1/final-value.1.gz
    )
    [[ "${files[*]}" == "${expected[*]}" ]] || { printf 'installed: %s\n' "${files[@]}" >&2; return 1; }
    # An install without --strip copies the program as the build made it.
    [[ -x "$prefix/bin/final-value" ]]
    cmp "$FINAL_VALUE" "$prefix/bin/final-value" >&2
}

@test "the installed changelog's top entry is the project's version, and the manual page carries it and its date" {
    if ! command -v dpkg-parsechangelog >/dev/null; then
        skip "dpkg-parsechangelog is not installed (Debian: dpkg-dev)"
    fi
    local changelog="$BATS_TEST_TMPDIR/changelog" version date
    gzip -dc "$prefix/share/doc/final-value/changelog.gz" >"$changelog"
    version="$(dpkg-parsechangelog -l "$changelog" --show-field Version)"
    [[ "$version" == "$PROJECT_VERSION" ]] ||
        { echo "the installed changelog's top entry is $version, the project is $PROJECT_VERSION" >&2; return 1; }
    date="$(date -u -d "$(dpkg-parsechangelog -l "$changelog" --show-field Date)" +%F)"

    local title
    title="$(gzip -dc "$prefix/share/man/man1/final-value.1.gz" | sed -n '/^\.TH /p')"
    [[ "$title" == ".TH FINAL-VALUE 1 $date \"final-value $version\" \"User Commands\"" ]] ||
        { echo "manual page title: $title; the changelog's top entry is $version of $date" >&2; return 1; }
}

@test "the copyright file carries LICENSE's copyright line and terms, as Debian's format reads them" {
    if [[ ! -e /usr/share/perl5/Dpkg/Control/HashCore.pm ]]; then
        skip "/usr/share/perl5/Dpkg/Control/HashCore.pm is not installed (Debian: libdpkg-perl)"
    fi
    local copyright="$prefix/share/doc/final-value/copyright" fields="$BATS_TEST_TMPDIR/fields"
    # dpkg's reader of the format, in Debian's perl, which joins a field's lines and reads
    # " ." as an empty line: of the paragraph for every file, the Copyright field, then the
    # License field.
    # shellcheck disable=SC2016 # for Perl to expand
    /usr/bin/perl -MDpkg::Control::HashCore -e '
        open(my $file, "<", $ARGV[0]) or die "$ARGV[0]: $!\n";
        while (1) {
            my $paragraph = Dpkg::Control::HashCore->new;
            last unless $paragraph->parse($file, $ARGV[0]);
            print "$paragraph->{Copyright}\n$paragraph->{License}\n" if ($paragraph->{Files} // "") eq "*";
        }' "$copyright" >"$fields"
    local license="$SOURCE_DIR/LICENSE" holder synopsis terms
    holder="$(sed -n 1p "$fields")"
    grep -qxF -- "Copyright (c) $holder" "$license" ||
        { echo "$copyright: Files: * has Copyright: $holder, which is no copyright line of $license" >&2; return 1; }
    synopsis="$(sed -n 2p "$fields")"
    [[ "$synopsis License" == "$(sed -n 1p "$license")" ]] ||
        { echo "$copyright: Files: * has License: $synopsis; $license is the $(sed -n 1p "$license")" >&2; return 1; }
    # The terms: what follows the copyright line.
    terms="$(sed '1,/^Copyright (c) /d' "$license" | sed '/./,$!d')"
    [[ -n "$terms" ]] || { echo "$license has no terms after its copyright line" >&2; return 1; }
    diff -u --label "$license: the terms" --label "$copyright: the License field's text" \
        <(echo "$terms") <(sed '1,2d' "$fields") >&2
}

@test "the manual page is clean under groff and has its sections" {
    if ! command -v groff >/dev/null; then
        skip "groff is not installed (Debian: groff-base)"
    fi
    local page="$BATS_TEST_TMPDIR/final-value.1"
    gzip -dc "$prefix/share/man/man1/final-value.1.gz" >"$page"
    local warnings
    warnings="$(groff -man -ww -z "$page" 2>&1)"
    [[ -z "$warnings" ]] || { echo "$warnings" >&2; return 1; }
    local section
    for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
        grep -qx "\.SH \"\{0,1\}$section\"\{0,1\}" "$page" || { echo "no $section section" >&2; return 1; }
    done
}
