#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The Debian package of the build under test tells a distribution what it is made of,
# and its files are root's, with dpkg's modes, when a packager who is not root packs it
# under umask 077, which leaves the group and others no bit. The reproducible gate
# compares whole packages.

setup() {
    : "${BUILD_DIR:?BUILD_DIR must name the build directory to package}"
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    require_package_tools
    # shellcheck source=SCRIPTDIR/install.bash
    source "$BATS_TEST_DIRNAME/install.bash"
}

# Packs the build under test into $package, under umask 077, by the command given first
# (`env` or `as_packager`).
pack_build_under_test() {
    local by="$1" status=0
    local -a config=()
    if [[ -n "${BUILD_CONFIG-}" ]]; then
        config=(-C "$BUILD_CONFIG")
    fi
    (umask 077 && keeping_install_manifests "$by" "$CPACK" --config "$BUILD_DIR/CPackConfig.cmake" "${config[@]}" \
        -B "$BATS_TEST_TMPDIR/package") >"$BATS_TEST_TMPDIR/cpack.log" 2>&1 || status=$?
    if ((status != 0)); then
        cat "$BATS_TEST_TMPDIR/cpack.log" >&2
        return "$status"
    fi
    local -a packages=("$BATS_TEST_TMPDIR"/package/final-value_*.deb)
    ((${#packages[@]} == 1)) || { echo "expected one package, got: ${packages[*]}" >&2; return 1; }
    package="${packages[0]}"
}

# Runs the command as a packager who is not root: as the caller, or where that is root,
# in a user namespace in which the caller is nobody, so that the files that the packager
# makes are not root's.
as_packager() {
    if ((EUID == 0)); then
        unshare --user --map-user=65534 --map-group=65534 "$@"
    else
        "$@"
    fi
}

# Prints the source package and version of the installed package that holds FILE.
source_of() {
    local file owner
    file="$(realpath "$1")"
    owner="$(dpkg-query --search "$file" | sed -n "s|^\([^,:]*\)\(:[^,:]*\)\{0,1\}: $file\$|\1\2|p")"
    [[ -n "$owner" ]] || { echo "no installed package holds $file" >&2; return 1; }
    dpkg-query --show --showformat='${source:Package} (= ${source:Version})' "$owner"
}

@test "a static package names the sources of its libc.a and crtbeginT.o and says it is static, a dynamic one depends on libc6" {
    pack_build_under_test env
    local built_using depends description
    built_using="$(dpkg-deb --field "$package" Static-Built-Using)"
    depends="$(dpkg-deb --field "$package" Depends)"
    description="$(dpkg-deb --field "$package" Description)"
    if [[ "${LINKS_STATICALLY-}" != ON ]]; then
        [[ -z "$built_using" ]] || { echo "a dynamic package with Static-Built-Using: $built_using" >&2; return 1; }
        [[ "$depends" == *libc6* ]] || { echo "Depends: $depends" >&2; return 1; }
        [[ "$description" != *"linked statically"* ]] ||
            { echo "a dynamic package described as linked statically: $description" >&2; return 1; }
        return 0
    fi
    [[ -z "$depends" ]] || { echo "a static package with Depends: $depends" >&2; return 1; }
    [[ "$description" == *"linked statically"* ]] ||
        { echo "a static package not described as linked statically: $description" >&2; return 1; }
    # The C library and the C++ runtime's startup file, found as the compiler finds them.
    local name source
    for name in libc.a crtbeginT.o; do
        source="$(source_of "$("${COMPILER:?COMPILER must name the C++ compiler of the build under test}" -print-file-name="$name")")"
        [[ ", $built_using, " == *", $source, "* ]] ||
            { echo "Static-Built-Using: $built_using; lacks $source, for $name" >&2; return 1; }
    done
    local entry='[a-z0-9][a-z0-9.+-]+ \(= [^()]+\)'
    [[ "$built_using" =~ ^$entry(, $entry)*$ ]] ||
        { echo "Static-Built-Using out of form: $built_using" >&2; return 1; }
}

@test "the archive and its files are root's, with the modes dpkg gives them, when packed by a packager who is not root under umask 077" {
    local says
    if ((EUID == 0)) && ! says="$(unshare --user true 2>&1)"; then
        skip "not here: as root, packing as a packager who is not root needs a user namespace: ${says%%$'\n'*}"
    fi
    pack_build_under_test as_packager
    local members
    members="$(ar tv "$package" | cut -d' ' -f1,2)"
    [[ "$members" == $'rw-r--r-- 0/0\nrw-r--r-- 0/0\nrw-r--r-- 0/0' ]] || { ar tv "$package" >&2; return 1; }
    local odd
    odd="$(dpkg-deb --contents "$package" |
        awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") || ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')"
    [[ -z "$odd" ]] || { echo "$odd" >&2; return 1; }
}
