# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by .ci/run and .ci/debian-13. Sourced; defines functions and runs nothing.

# readme_command NAME: the README's command NAME (run or test), from its line
# "- NAME: `COMMAND`", so that CI runs what the README gives.
readme_command() {
    local command
    command="$(sed -n "s/^- $1: \`\([^\`]*\)\`\$/\1/p" README.md)"
    if [[ -z "$command" || "$command" == *$'\n'* ]]; then
        echo "README.md: no one line \"- $1: \`COMMAND\`\"" >&2
        return 1
    fi
    echo "$command"
}

# readme_packages: the Debian packages of the README's one line, "In one line:
# `apt-get install PACKAGE...`".
readme_packages() {
    local packages
    # shellcheck disable=SC2016 # the backquotes are the README's
    packages="$(sed -n 's/^In one line: `apt-get install \([^`]*\)`.*$/\1/p' README.md)"
    if [[ -z "$packages" || "$packages" == *$'\n'* ]]; then
        echo "README.md: no one line \"In one line: \`apt-get install PACKAGE...\`\"" >&2
        return 1
    fi
    echo "$packages"
}

# copy_work_tree DIRECTORY: the work tree as it is, tracked and untracked files alike,
# less what git ignores.
copy_work_tree() {
    git ls-files --cached --others --exclude-standard -z |
        tar -c --null --ignore-failed-read -T - 2>/dev/null | tar -x -C "$1"
}

# assert_no_frame_registration BUILD [PROGRAM]: fails if a run of the program built in
# the directory BUILD (BUILD/final-value, or PROGRAM), under qemu-user (the cross
# build's own, else the machine's), runs any of the unwinder's frame registration
# functions. qemu logs each block of code that it translates, so a function ran if its
# first instruction is in the log; the build's binary keeps the symbols that name them.
assert_no_frame_registration() {
    local build="$1"
    local program="${2:-$build/final-value}" log="$build/CMakeFiles/translated-code.log" nm qemu
    nm="$(sed -n 's/^CMAKE_NM:FILEPATH=//p' "$build/CMakeCache.txt")"
    qemu="$(sed -n 's/^FINAL_VALUE_QEMU:FILEPATH=//p' "$build/CMakeCache.txt")"
    qemu="${qemu:-qemu-$(uname -m)}"
    "$qemu" -d in_asm -D "$log" "$program" >/dev/null
    local address name
    read -r address name < <("$nm" "$program" | awk '$3 == "main"')
    if ! translated "$address" "$log"; then
        echo "$program: main is not in qemu's log of translated code, so the log cannot tell ($log)" >&2
        return 1
    fi
    local -a registering=()
    local count=0
    while read -r address name; do
        count=$((count + 1))
        if translated "$address" "$log"; then
            registering+=("$name")
        fi
    done < <("$nm" "$program" | awk '$2 ~ /^[tT]$/ && $3 ~ /^__(de)?register_frame_info(_bases)?$/ { print $1, $3 }')
    if ((${#registering[@]} > 0)); then
        echo "$program: the start files register the frame table: ${registering[*]} ran" >&2
        return 1
    fi
    if ((count == 0)); then
        echo "$program: holds no frame registration function"
    else
        echo "$program: none of the $count frame registration functions in it runs"
    fi
}

# translated ADDRESS LOG: succeeds if the instruction at ADDRESS (hexadecimal, as nm
# writes it) is in the log of qemu -d in_asm.
translated() {
    grep -qiE "^0x0*$(printf '%x' "0x$1"):" "$2"
}
