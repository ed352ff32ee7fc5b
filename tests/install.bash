# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that install or pack the build under test from its build
# directory. Sourced; defines functions.

# keeping_install_manifests COMMAND...: runs COMMAND, and puts back as they were the lists
# of what an install and cpack installed, which they write into the build directory:
# the lists people hand to `xargs rm`. A lock on a file beside them, held from the save to
# the restore, lets no two run at once, whichever test files run them.
keeping_install_manifests() {
    (
        flock 9
        local saved="$BATS_TEST_TMPDIR/install-manifests" status=0
        rm -rf "$saved"
        mkdir "$saved"
        find "$BUILD_DIR" -maxdepth 1 -name 'install_manifest*.txt' -exec cp -p {} "$saved/" \;
        "$@" || status=$?
        find "$BUILD_DIR" -maxdepth 1 -name 'install_manifest*.txt' -delete
        find "$saved" -type f -exec cp -p {} "$BUILD_DIR/" \;
        exit "$status"
    ) 9>"${BUILD_DIR:?BUILD_DIR must name the build directory}/install-manifests.lock"
}

# install_build_under_test PREFIX [OPTION...]: `cmake --install` of the build under test,
# in the configuration under test, into PREFIX, with the options given (--strip).
# DESTDIR from the caller's environment would send the files elsewhere.
install_build_under_test() {
    local prefix="$1"
    shift
    local -a config=()
    if [[ -n "${BUILD_CONFIG-}" ]]; then
        config=(--config "$BUILD_CONFIG")
    fi
    keeping_install_manifests env -u DESTDIR "${CMAKE:?CMAKE must name the cmake program}" --install "$BUILD_DIR" \
        "${config[@]}" --prefix "$prefix" "$@" >/dev/null
}
