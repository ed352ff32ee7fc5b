# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Loaded by the test files that read the tree's Markdown or comments. Sourced; skips the
# test where markdown.py cannot run, and sets markdown, the command that runs it.

markdown="${BASH_SOURCE[0]%/*}/markdown.py"
if ! "$markdown" --can-run 2>/dev/null; then
    skip "markdown-it-py, its plugins or Pygments are not installed for /usr/bin/python3 (Debian: python3-mdit-py-plugins, python3-pygments)"
fi
