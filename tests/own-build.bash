# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that pack the build under test, or configure builds of their
# own. Sourced; checks that CPACK is set, and defines functions.

: "${CPACK:?CPACK must name the cpack program}"

# Skips the test where a tool that packaging needs is missing, naming its package.
require_package_tools() {
    command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed (Debian: dpkg)"
    command -v dpkg-query >/dev/null || skip "dpkg-query is not installed (Debian: dpkg)"
    command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is not installed (Debian: dpkg-dev)"
    command -v file >/dev/null || skip "file is not installed (Debian: file)"
}

# Configures a build of its own in the directory DIR, with the build under test's
# compiler or cross toolchain, and warnings as errors where the build under test has
# them: configure_own_build DIR [CMAKE-OPTION...]
configure_own_build() {
    local dir="$1"
    shift
    local -a toolchain=(-DCMAKE_CXX_COMPILER="${COMPILER:?COMPILER must name the C++ compiler of the build under test}")
    if [[ -n "${TOOLCHAIN_FILE-}" ]]; then
        toolchain=(--toolchain "$TOOLCHAIN_FILE" -DFINAL_VALUE_TARGET="${FINAL_VALUE_TARGET-}")
    fi
    "${CMAKE:?CMAKE must name the cmake program}" -S "${SOURCE_DIR:?SOURCE_DIR must name the source directory}" \
        -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR="${WARNINGS_AS_ERRORS:-0}" \
        "${toolchain[@]}" "$@"
}

# Packs the build in the directory DIR and prints the package's field FIELD:
# field_of_package DIR FIELD
field_of_package() {
    rm -f "$1"/final-value_*.deb
    (cd "$1" && "$CPACK" >/dev/null)
    local packed=("$1"/final-value_*.deb)
    dpkg-deb --field "${packed[0]}" "$2"
}
