#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# CI's gates are declared by the lines of declared_gates in .ci/run, each with a function: a
# line out of form, or a line or a function without the other, stops `.ci/run --list`,
# naming the line and what is wrong with it. Every preset that CMakePresets.json shows a
# user is run by a gate. The README's commands keep to the caller's job limits in CI.

setup() {
    : "${SOURCE_DIR:?SOURCE_DIR must name the source directory}"
}

# list_with EDIT: `.ci/run --list` of a copy of CI whose .ci/run sed's EDIT has changed,
# its standard error into $errors; sets status and copy, the copy's .ci/run.
list_with() {
    local top="$BATS_TEST_TMPDIR/ci"
    rm -rf "$top"
    mkdir -p "$top/.ci" "$top/tests"
    cp "$SOURCE_DIR/.ci/run" "$SOURCE_DIR/.ci/common.bash" "$top/.ci/"
    cp "$SOURCE_DIR"/tests/*.bash "$top/tests/"
    copy="$top/.ci/run"
    sed -i -e "$1" "$copy"
    errors="$BATS_TEST_TMPDIR/errors"
    status=0
    bash "$copy" --list >/dev/null 2>"$errors" || status=$?
}

@test "a gate's line out of form or given twice, or a line or a function without the other, stops .ci/run, naming what is wrong" {
    list_with ''
    ((status == 0)) || { cat "$errors" >&2; return 1; }
    # The edit of .ci/run | what the message says of the line
    # shellcheck disable=SC2016 # the backquotes are the messages'
    local -a cases=(
        '/^gate readme /a gate readme here requirements | again' 'the gate readme has a line already, at .ci/run:'
        '/^gate readme /a gate extra inside requirements | a title' 'a gate line is `gate NAME WHERE PACKAGES | WHAT-IT-CHECKS`, WHERE `here` or `beside`'
        '/^gate readme /a gate extra here | a title' 'a gate line is `gate NAME WHERE PACKAGES | WHAT-IT-CHECKS`, WHERE `here` or `beside`'
        '/^gate readme /a gate extra here every title word' 'a gate line is `gate NAME WHERE PACKAGES | WHAT-IT-CHECKS`, WHERE `here` or `beside`'
        '/^gate readme /a gate extra here requirements' 'a gate line is `gate NAME WHERE PACKAGES | WHAT-IT-CHECKS`, WHERE `here` or `beside`'
        '/^gate readme /a gate extra here requirements,Lint | a title' 'a gate line is `gate NAME WHERE PACKAGES | WHAT-IT-CHECKS`, WHERE `here` or `beside`'
        '/^gate readme /a Gate extra here requirements | a title' 'a line starts with gate, workflow, cross or debian'
        's/^workflow asan .*/workflow asan here requirements | a title/' 'a workflow line is `workflow NAME PACKAGES | WHAT-IT-CHECKS`'
        's/^workflow asan .*/workflow asan | a title/' 'a workflow line is `workflow NAME PACKAGES | WHAT-IT-CHECKS`'
        's/^cross armhf .*/cross armhf | 32-bit Arm/' 'a cross line is `cross NAME TRIPLET | WHAT-IT-ADDS`'
        's/^debian 13$/debian 13 trixie/' 'a debian line is `debian RELEASE`, RELEASE a number alone, such as 13'
        's/^debian 13$/debian/' 'a debian line is `debian RELEASE`, RELEASE a number alone, such as 13'
        's/^debian 13$/debian trixie/' 'a debian line is `debian RELEASE`, RELEASE a number alone, such as 13'
        's/^debian 13$/debian 13 | Debian 13/' 'a debian line is `debian RELEASE`, RELEASE a number alone, such as 13'
        '/^gate readme /a gate extra here requirements | a title' 'the gate extra has a line and no function gate_extra'
        '/^gate format /d' 'gate_format is a function and no gate'"'"'s line names it'
    )
    local i message named failed=0
    for ((i = 0; i < ${#cases[@]}; i += 2)); do
        list_with "${cases[i]}"
        message="$(cat "$errors")"
        if ((status != 2)) || [[ "$message" != *"${cases[i + 1]}"* ]]; then
            printf '%s: status %s, and:\n%s\nnot: %s\n' "${cases[i]}" "$status" "$message" "${cases[i + 1]}" >&2
            failed=1
        elif [[ "$message" =~ ^\.ci/run:([0-9]+):\ .*$'\n'\ {4}(.*)$ ]]; then
            # The line that the message names is the one that it quotes.
            named="$(sed -n "${BASH_REMATCH[1]}p" "$copy")"
            [[ "$named" == "${BASH_REMATCH[2]}" ]] ||
                { printf '%s: names line %s, which is:\n%s\n' "${cases[i]}" "${BASH_REMATCH[1]}" "$named" >&2; failed=1; }
        fi
    done
    ((failed == 0))
}

@test "every preset that CMakePresets.json shows a user is run by a gate, as a workflow preset or a step of one" {
    if [[ ! -x /usr/bin/python3 ]]; then
        skip "/usr/bin/python3 is not installed (Debian: python3)"
    fi
    local -a workflows
    mapfile -t workflows < <(bash "$SOURCE_DIR/.ci/run" --list | sed -n 's/^[^ ]* *the workflow preset \([^:]*\): .*/\1/p')
    /usr/bin/python3 - "$SOURCE_DIR/CMakePresets.json" "${workflows[@]}" <<'EOF' >&2
import json, sys
with open(sys.argv[1], encoding="utf-8") as file:
    presets = json.load(file)
run = {("workflow", name) for name in sys.argv[2:]}
for workflow in presets.get("workflowPresets", []):
    if ("workflow", workflow["name"]) in run:
        run.update((step["type"], step["name"]) for step in workflow["steps"])
shown = [(kind, preset["name"]) for kind in ("configure", "build", "test", "package", "workflow")
         for preset in presets.get(kind + "Presets", []) if not preset.get("hidden")]
for kind, name in shown:
    if (kind, name) not in run:
        print(f"CMakePresets.json shows the {kind} preset {name}, which no gate runs: no workflow line of"
              " .ci/run names a workflow preset that is it or has it as a step")
sys.exit(any(preset not in run for preset in shown))
EOF
}

@test "the README's commands, as CI runs them, take no more jobs than the caller's levels" {
    # Stand-ins for cmake and ctest, which log each command that the README gives them.
    local bin="$BATS_TEST_TMPDIR/bin" log="$BATS_TEST_TMPDIR/commands" script program
    local -A level=([cmake]=3 [ctest]=2)
    mkdir "$bin"
    for program in cmake ctest; do
        printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$program" "$log" >"$bin/$program"
        chmod +x "$bin/$program"
    done
    script="$(cd "$SOURCE_DIR" && CMAKE_BUILD_PARALLEL_LEVEL="${level[cmake]}" CTEST_PARALLEL_LEVEL="${level[ctest]}" \
        bash -c 'source .ci/common.bash && readme_script test')"
    (cd "$BATS_TEST_TMPDIR" && env -u OMP_NUM_THREADS PATH="$bin:$PATH" bash -c "$script") >/dev/null
    # Each job count that a command gives, as -j N, -jN, --parallel N or --parallel=N; one
    # that gives none leaves it to the levels.
    local command count failed=0 jobs='(^| )(-j|--parallel)( |=)?([^ -][^ ]*)?'
    while IFS= read -r command; do
        [[ " $command " =~ $jobs ]] || continue
        count="${BASH_REMATCH[4]}"
        if ! [[ "$count" =~ ^[0-9]+$ ]] || ((count > ${level[${command%% *}]})); then
            echo "with CMAKE_BUILD_PARALLEL_LEVEL=${level[cmake]} and CTEST_PARALLEL_LEVEL=${level[ctest]}, the README runs: $command" >&2
            failed=1
        fi
    done <"$log"
    grep -q '^ctest ' "$log" || { echo "the README's test command, as CI runs it, ran no ctest" >&2; return 1; }
    ((failed == 0))
}
