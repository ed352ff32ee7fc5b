# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that read the tree's Markdown or comments. Sourced; sets
# markdown, the command that runs markdown.py. Skips the test where python3 or a parser
# that markdown.py imports is not installed where configure looks for it, and fails it,
# with what Python says, where markdown.py cannot run for any other reason: missing, not
# executable, broken, or unable to import an installed parser.

markdown="${BASH_SOURCE[0]%/*}/markdown.py"
[[ -x /usr/bin/python3 ]] || skip "/usr/bin/python3 is not installed (Debian: python3)"
[[ -e /usr/lib/python3/dist-packages/mdit_py_plugins ]] ||
    skip "/usr/lib/python3/dist-packages/mdit_py_plugins is not installed (Debian: python3-mdit-py-plugins)"
[[ -e /usr/lib/python3/dist-packages/pygments ]] ||
    skip "/usr/lib/python3/dist-packages/pygments is not installed (Debian: python3-pygments)"
markdown_status=0
markdown_says="$("$markdown" --can-run 2>&1)" || markdown_status=$?
if ((markdown_status != 0)); then
    printf '%s cannot run (exit status %s):\n%s\n' "$markdown" "$markdown_status" "$markdown_says" >&2
    return 1
fi
