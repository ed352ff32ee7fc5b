# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that install the build under test. Sourced; defines a function.

# install_build_under_test PREFIX [OPTION...]: `cmake --install` of the build under test,
# in the configuration under test, into PREFIX, with the options given (--strip).
# An install writes the list of what it installed into the build directory, the list
# people hand to `xargs rm`: the caller's is put back as it was. DESTDIR from the
# caller's environment would send the files elsewhere.
install_build_under_test() {
    local prefix="$1"
    shift
    local -a config=()
    if [[ -n "${BUILD_CONFIG-}" ]]; then
        config=(--config "$BUILD_CONFIG")
    fi
    local manifest="${BUILD_DIR:?BUILD_DIR must name the build directory to install from}/install_manifest.txt"
    local saved="$BATS_TEST_TMPDIR/install_manifest.txt"
    if [[ -e "$manifest" ]]; then
        cp -p "$manifest" "$saved"
    fi
    local status=0
    env -u DESTDIR "${CMAKE:?CMAKE must name the cmake program}" --install "$BUILD_DIR" "${config[@]}" \
        --prefix "$prefix" "$@" >/dev/null || status=$?
    if [[ -e "$saved" ]]; then
        mv -f "$saved" "$manifest"
    else
        rm -f "$manifest"
    fi
    return "$status"
}
