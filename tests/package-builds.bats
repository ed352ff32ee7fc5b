#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Packages of builds of their own, as a packager configures one and as the libraries
# that a static link reads are updated under it.

setup() {
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    require_package_tools
}

@test "Static-Built-Using names the versions that the program was linked with, and a new version relinks it" {
    if ! command -v readelf >/dev/null; then
        skip "readelf is not installed (Debian: binutils)"
    fi
    # dpkg-query as it is, except that each version it shows ends in ~N, N read from a
    # file: an update of every package, without touching the machine.
    local real stub="$BATS_TEST_TMPDIR/dpkg-query" version="$BATS_TEST_TMPDIR/version"
    real="$(command -v dpkg-query)"
    cat >"$stub" <<EOF
#!/usr/bin/env bash
set -euo pipefail
if [[ "\$1" == --show ]]; then
    "$real" "\$@" | sed "s/)\\\$/~\$(cat "$version"))/"
else
    exec "$real" "\$@"
fi
EOF
    chmod +x "$stub"
    local build="$BATS_TEST_TMPDIR/build" headers
    echo 1 >"$version"
    configure_own_build "$build" -DFINAL_VALUE_STATIC=ON -DDPKG_QUERY_EXECUTABLE="$stub" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    # Static where the toolchain can link so: a program that names no program interpreter.
    headers="$(readelf -lW "$build/final-value")"
    if grep -q ' INTERP ' <<<"$headers"; then
        skip "not for this build: its toolchain links no static program"
    fi

    # Each entry of the field carries the version N: assert_versions N WHEN
    assert_versions() {
        local field
        field="$(field_of_package "$build" Static-Built-Using)"
        [[ ", $field" =~ ^(, [a-z0-9][a-z0-9.+-]+ \(= [^()]+~$1\))+$ ]] ||
            { echo "$2: Static-Built-Using: $field; expected each version to end in ~$1" >&2; return 1; }
    }
    assert_versions 1 "built with 1"

    # cpack brings the build up to date before it packs, as cmake --build does.
    local program="$build/final-value" marker="$BATS_TEST_TMPDIR/marker" step
    for step in 2 3; do
        echo "$step" >"$version"
        touch "$marker"
        if ((step == 3)); then
            "$CMAKE" --build "$build" >/dev/null
        fi
        assert_versions "$step" "version $step"
        [[ "$program" -nt "$marker" ]] || { echo "version $step did not relink the program" >&2; return 1; }
    done

    touch "$marker"
    "$CMAKE" --build "$build" >/dev/null
    [[ ! "$program" -nt "$marker" ]] || { echo "the program was linked again with nothing changed" >&2; return 1; }
}

@test "a packager is the maintainer alone: the project signs every release" {
    : "${RELEASED_BY:?RELEASED_BY must name who makes the releases}"
    local build="$BATS_TEST_TMPDIR/build" packager="Example Packager <packager@example.org>"
    configure_own_build "$build" -DCPACK_PACKAGE_CONTACT="$packager" >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    [[ "$(field_of_package "$build" Maintainer)" == "$packager" ]]

    local packed=("$build"/final-value_*.deb) contents="$BATS_TEST_TMPDIR/contents"
    dpkg-deb --extract "${packed[0]}" "$contents"
    local -a signatures
    mapfile -t signatures < <(gzip -dc "$contents/usr/share/doc/final-value/changelog.gz" | sed -n 's/^ -- \(.*\)  .*$/\1/p')
    ((${#signatures[@]} == $(grep -c '^## [0-9]' "$SOURCE_DIR/CHANGELOG.md"))) ||
        { echo "signatures: ${signatures[*]}" >&2; return 1; }
    local signature
    for signature in "${signatures[@]}"; do
        [[ "$signature" == "$RELEASED_BY" ]] || { echo "an entry signed by $signature" >&2; return 1; }
    done
}

@test "a dynamic build is not packed without dpkg-shlibdeps, which reads its dependencies" {
    local build="$BATS_TEST_TMPDIR/build" log="$BATS_TEST_TMPDIR/cpack.log"
    configure_own_build "$build" -DFINAL_VALUE_STATIC=OFF >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    # SHLIBDEPS_EXECUTABLE is how CPack names the dpkg-shlibdeps it runs.
    local status=0
    (cd "$build" && "$CPACK" -D SHLIBDEPS_EXECUTABLE="$BATS_TEST_TMPDIR/absent/dpkg-shlibdeps" >"$log" 2>&1) ||
        status=$?
    local packed=("$build"/final-value_*.deb)
    if ((status == 0)) || [[ -e "${packed[0]}" ]] || ! grep -q 'dpkg-shlibdeps, which is not installed: install dpkg-dev' "$log"; then
        echo "expected cpack to stop, naming dpkg-dev, and write no package; cpack wrote:" >&2
        cat "$log" >&2
        return 1
    fi
}
