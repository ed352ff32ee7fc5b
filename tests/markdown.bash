# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that read the tree's Markdown or comments. Sourced; sets
# markdown, the command that runs markdown.py. Skips the test where python3 or a parser
# that markdown.py imports is not installed, and fails it, with what Python says, where
# markdown.py cannot run for any other reason: missing, not executable, or broken.

markdown="${BASH_SOURCE[0]%/*}/markdown.py"
[[ -x /usr/bin/python3 ]] || skip "python3 is not installed (Debian: python3)"
markdown_status=0
markdown_says="$("$markdown" --can-run 2>&1)" || markdown_status=$?
# markdown.py's NOT_INSTALLED.
if ((markdown_status == 3)); then
    skip "$markdown_says (Debian: python3-mdit-py-plugins, python3-pygments)"
elif ((markdown_status != 0)); then
    printf '%s cannot run (exit status %s):\n%s\n' "$markdown" "$markdown_status" "$markdown_says" >&2
    return 1
fi
