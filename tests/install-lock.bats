#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Installs and packs from one build directory, through install.bash, run one at a time,
# by a lock in that directory that any test file takes, and leave the builder's own
# install manifests as they were: four stand-ins for an install, started at once.

setup() {
    # shellcheck source=SCRIPTDIR/install.bash
    source "$BATS_TEST_DIRNAME/install.bash"
    BUILD_DIR="$BATS_TEST_TMPDIR/build"
    mkdir "$BUILD_DIR"
}

# stand_in_install NAME: writes the install manifest as an install does, and fails where
# another runs at once.
stand_in_install() {
    mkdir "$BUILD_DIR/installing" 2>/dev/null || { echo "$1: another install runs at once" >&2; return 1; }
    echo "$1" >"$BUILD_DIR/install_manifest.txt"
    # Room for another to start, where nothing stops it.
    sleep 0.2
    [[ "$(cat "$BUILD_DIR/install_manifest.txt")" == "$1" ]] || { echo "$1: its manifest was overwritten" >&2; return 1; }
    rmdir "$BUILD_DIR/installing"
}

@test "installs started at once run one after another, and the builder's install manifest is put back" {
    echo "the builder's own" >"$BUILD_DIR/install_manifest.txt"
    local -a pids=()
    local i pid failed=0
    for i in 1 2 3 4; do
        keeping_install_manifests stand_in_install "install $i" &
        pids+=("$!")
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    ((failed == 0))
    [[ "$(cat "$BUILD_DIR/install_manifest.txt")" == "the builder's own" ]] ||
        { echo "install_manifest.txt holds: $(cat "$BUILD_DIR/install_manifest.txt")" >&2; return 1; }
}
