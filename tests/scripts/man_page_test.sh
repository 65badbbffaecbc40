#!/usr/bin/env bash
# The manual page has no mistakes groff can see, and it renders with the
# sections a reader looks for.
set -euo pipefail
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
fi
text=$(groff -man -Tutf8 "$page" 2>&1 | sed 's/.\x08//g')
for section in NAME SYNOPSIS DESCRIPTION COMMANDS KEYS FILES "EXIT STATUS" EXAMPLES; do
    echo "$text" | grep -q "^$section\$" || { echo "section missing: $section" >&2; exit 1; }
done
