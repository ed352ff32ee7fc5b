#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The source package of the build under test holds the files that git tracks, under
# final-value-VERSION/, and nothing else.

setup() {
    : "${CPACK:?CPACK must name the cpack program}"
    : "${BUILD_DIR:?BUILD_DIR must name the build directory}"
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
    : "${PROJECT_VERSION:?PROJECT_VERSION must give the version that CMakeLists.txt sets}"
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git "$SOURCE_DIR"
    if ! git -C "$SOURCE_DIR" ls-files --error-unmatch CMakeLists.txt >/dev/null 2>&1; then
        skip "not here: git tracks none of the source directory's files, which lie in another work tree untracked"
    fi
}

@test "the source package holds the files that git tracks and nothing else" {
    local log="$BATS_TEST_TMPDIR/cpack.log" top="final-value-$PROJECT_VERSION"
    "$CPACK" --config "$BUILD_DIR/CPackSourceConfig.cmake" -B "$BATS_TEST_TMPDIR/package" >"$log" 2>&1 ||
        { cat "$log" >&2; return 1; }
    diff -u <(git -C "$SOURCE_DIR" ls-files | sed "s|^|$top/|" | LC_ALL=C sort) \
        <(tar -tzf "$BATS_TEST_TMPDIR/package/$top.tar.gz" | grep -v '/$' | LC_ALL=C sort) >&2
}
