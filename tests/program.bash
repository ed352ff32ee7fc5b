# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # its names are for the scripts that source it
# Loaded by the test files that run the program, with line-and-probes.bash. final_value
# is the command that runs FINAL_VALUE: through the emulator that FINAL_VALUE_EMULATOR
# names (a command and its arguments, split at spaces) when the program is built for
# another architecture, else directly. CTest sets FINAL_VALUE_EMULATOR, empty in a native
# build, for the tests of the files tagged `emulator`, which carry that label in a cross
# build (tests/CMakeLists.txt), and for no others: so a test that is not is stopped here,
# as is one that bats runs without CTest, which gives the tests their environment.
# require_strace skips a test that traces the program where strace cannot.
# From the top directory, where the gate runs shellcheck: SCRIPTDIR would be that of the
# test file, wherever it is.
# shellcheck source=tests/line-and-probes.bash
source "${BASH_SOURCE[0]%/*}/line-and-probes.bash"
if [[ ! -v FINAL_VALUE_EMULATOR ]]; then
    # CTest gives every test file BUILD_DIR, and FINAL_VALUE_EMULATOR to those tagged.
    if [[ -v BUILD_DIR ]]; then
        echo "$BATS_TEST_FILENAME runs the program: tag it so, with a line # bats file_tags=emulator" >&2
    else
        # The CTest names of its tests start with its path under tests/, less .bats.
        file_name="$(realpath --relative-to="$(realpath "${BASH_SOURCE[0]%/*}")" "${BATS_TEST_FILENAME%.bats}")"
        echo "$BATS_TEST_FILENAME takes its environment from CTest; run it so, from the top directory," \
            "for the README's build: ctest --test-dir build -R '^$file_name: ' --output-on-failure" >&2
    fi
    return 1
fi
read -ra emulator <<<"$FINAL_VALUE_EMULATOR"
final_value=("${emulator[@]}" "${FINAL_VALUE:?FINAL_VALUE must name the program under test}")

# Skips the test where strace is missing or cannot trace.
require_strace() {
    if ! command -v strace >/dev/null; then
        skip "strace is not installed (Debian: strace)"
    fi
    local says
    if ! says="$(strace -o /dev/null true 2>&1)"; then
        skip "not here: strace cannot trace: ${says%%$'\n'*}"
    fi
}
