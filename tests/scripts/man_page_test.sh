#!/usr/bin/env bash
# The manual page has no mistakes groff can see, renders with the sections
# a reader looks for, and names the version the program says it is.
set -euo pipefail
page=$1
version=$2
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
fi
text=$(groff -man -Tutf8 "$page" 2>&1 | sed 's/.\x08//g')
# A here-string, not a pipe: grep -q stops at the first match, and the
# writer of a pipe would die of SIGPIPE and fail the pipeline.
for section in NAME SYNOPSIS DESCRIPTION COMMANDS KEYS FILES "EXIT STATUS" EXAMPLES; do
    grep -q "^$section\$" <<< "$text" || { echo "section missing: $section" >&2; exit 1; }
done
grep -q "^\.TH ZOREDIT 1 \"[^\"]*\" \"zoredit $version\"" "$page" ||
    { echo "the .TH line does not name zoredit $version" >&2; exit 1; }
