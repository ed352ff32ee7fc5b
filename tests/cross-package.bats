#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# The package of a cross build that links dynamically. dpkg-shlibdeps reads the
# dependencies from the packages of the target's architecture that hold the libraries,
# so where they are missing, cpack says in one message how to install them.

setup() {
    # shellcheck source=SCRIPTDIR/own-build.bash
    source "$BATS_TEST_DIRNAME/own-build.bash"
    if [[ -z "${FINAL_VALUE_TARGET-}" ]]; then
        skip "not for this build: a native one, and the test is of a cross build's package"
    fi
    require_package_tools
}

@test "a dynamic cross build is packed with its dependencies, or cpack says how to install the libraries" {
    local build="$BATS_TEST_TMPDIR/build" log="$BATS_TEST_TMPDIR/cpack.log" architecture
    architecture="$(dpkg-architecture -t "$FINAL_VALUE_TARGET" -qDEB_HOST_ARCH 2>/dev/null)"
    configure_own_build "$build" -DFINAL_VALUE_STATIC=OFF >/dev/null
    "$CMAKE" --build "$build" >/dev/null
    local status=0
    (cd "$build" && "$CPACK" >"$log" 2>&1) || status=$?

    # shellcheck disable=SC2016 # a format for dpkg-query, not for the shell
    if [[ "$(dpkg-query --show --showformat='${db:Status-Status}' "libstdc++6:$architecture" 2>/dev/null)" == installed ]]; then
        ((status == 0)) || { cat "$log" >&2; return 1; }
        local depends
        depends="$(dpkg-deb --field "$build/final-value_"*"_$architecture.deb" Depends)"
        [[ "$depends" == *"libc6 "* && "$depends" == *"libstdc++6 "* ]] || { echo "Depends: $depends" >&2; return 1; }
    else
        ((status != 0)) || { echo "packed without the target's libraries" >&2; return 1; }
        local install="dpkg --add-architecture $architecture && apt-get update && apt-get install libstdc++6:$architecture"
        if ! grep -qF -- "$install" "$log" || grep -q "cannot find library" "$log"; then
            echo "expected the one message that gives: $install; cpack wrote:" >&2
            cat "$log" >&2
            return 1
        fi
    fi
}
