#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# A name of the project's own, FINAL_VALUE_..., that a preset, a script or a document
# gives is one that the build defines: an option or cache entry (cmake -LA), a variable
# of the tests' environment (ctest --show-only=json-v1), or an environment variable that
# a script outside tests/ reads with a default, ${NAME:-DEFAULT}. The CMake code, which
# defines them, is not read.

setup() {
    : "${BUILD_DIR:?BUILD_DIR must name the build directory}"
    if [[ ! -x /usr/bin/python3 ]]; then
        skip "/usr/bin/python3 is not installed (Debian: python3)"
    fi
    # shellcheck source=SCRIPTDIR/tree-files.bash
    source "$BATS_TEST_DIRNAME/tree-files.bash"
    require_git "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
}

@test "every FINAL_VALUE_ name of a preset, a script or a document is an option, a cache entry or an environment variable" {
    local -a config=()
    if [[ -n "${BUILD_CONFIG-}" ]]; then
        config=(-C "$BUILD_CONFIG")
    fi
    # CTest writes its log where it reads the lists of tests from, so it reads a copy of them.
    local defined="$BATS_TEST_TMPDIR/defined" lists="$BATS_TEST_TMPDIR/lists"
    mkdir "$lists"
    (cd "$BUILD_DIR" && find . -name CTestTestfile.cmake -exec cp --parents {} "$lists" \;)
    {
        "${CMAKE:?CMAKE must name the cmake program}" -N -LA "$BUILD_DIR" | sed -n 's/^\(FINAL_VALUE_[A-Z0-9_]*\):.*/\1/p'
        "${CTEST:?CTEST must name the ctest program}" --test-dir "$lists" "${config[@]}" --show-only=json-v1 |
            /usr/bin/python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    for property in test.get("properties", []):
        if property["name"] in ("ENVIRONMENT", "ENVIRONMENT_MODIFICATION"):
            print("\n".join(setting.split("=")[0] for setting in property["value"]))'
        (cd "$SOURCE_DIR" && tree_files ':!tests/' | xargs -0 grep -ohE '[$][{]FINAL_VALUE_[A-Z0-9_]*:-' | sed 's/^[$]{//; s/:-$//')
    } | sort -u >"$defined"
    local file number name failed=0
    while IFS=: read -r file number name; do
        if ! grep -qxF -- "$name" "$defined"; then
            echo "$file:$number: $name is no option or cache entry of the build (cmake -LA), variable of the tests'" \
                "environment (ctest --show-only=json-v1), or environment variable that a script reads" >&2
            failed=1
        fi
    done < <(cd "$SOURCE_DIR" && tree_files ':!*.cmake' ':!*CMakeLists.txt' |
        xargs -0 grep -noHE 'FINAL_VALUE_[A-Z0-9_]*[A-Z0-9]')
    ((failed == 0))
}
