# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # its names are for the scripts that source it
# The line that the program must write, and the probes with which the tests, the
# benchmark and CI observe a run: the system calls that write, and the user-space
# instructions that a run takes. Sourced; defines names and runs nothing.

# The line as it must reach standard output, line feed and all.
expected_line=$'The final value of 6 times 2 is 6\n'

# For strace -e trace=: the system calls that write bytes to a file descriptor, from a
# buffer or from another descriptor. A write through io_uring, or to a file mapped into
# memory, is no call of its own that a trace shows.
output_calls=write,writev,pwrite64,pwritev,pwritev2,sendto,sendmsg,sendmmsg,mq_timedsend,sendfile,splice,tee,vmsplice,copy_file_range

# user_space_instructions PROGRAM OUTPUT: runs PROGRAM once under callgrind, its
# standard output into the file OUTPUT, and prints the user-space instructions it took.
# The program reads no environment variable, but glibc's start-up looks through them
# all, so the run has none: the count is then the same on every run of the same binary
# from the same path.
user_space_instructions() {
    local program="$1" output="$2" log="$2.callgrind"
    env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null --log-file="$log" \
        "$program" >"$output"
    local count
    count="$(sed -n 's/.*Collected : *//p' "$log")"
    if ! [[ "$count" =~ ^[0-9]+$ ]]; then
        echo "no instruction count in callgrind's log of $program:" >&2
        cat "$log" >&2
        return 1
    fi
    echo "$count"
}
