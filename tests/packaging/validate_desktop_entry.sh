#!/usr/bin/env bash
# desktop-file-validate fails only on errors; here a warning fails too. Its hints pass: the entry is meant to be in
# three main categories (Education, Science, Utility).
#   validate_desktop_entry.sh DESKTOP_FILE_VALIDATE ENTRY
set -uo pipefail
report=$("$1" "$2" 2>&1)
status=$?
[ -z "$report" ] || printf '%s\n' "$report"
[ "$status" -eq 0 ] && ! grep -Eq ': (error|warning): ' <<<"$report"
