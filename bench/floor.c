/* SPDX-License-Identifier: MIT */

/* The least a program can do to print the line: one write(2), nothing else. */
#include <unistd.h>

int main(void)
{
    static const char line[] = "The final value of 6 times 2 is 6\n";
    const ssize_t length = (ssize_t)(sizeof line - 1);
    return write(STDOUT_FILENO, line, sizeof line - 1) == length ? 0 : 1;
}
