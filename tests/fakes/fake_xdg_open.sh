#!/bin/sh
# A stand-in for the desktop's "xdg-open" in tests, installed first on the search path:
# opens nothing, and appends its arguments as one line (separated by tabs) to
# $KEELGATE_FAKE_BROWSER_LOG.
log="${KEELGATE_FAKE_BROWSER_LOG:?}"
line=""
sep=""
for arg in "$@"; do
  line="$line$sep$arg"
  sep="$(printf '\t')"
done
printf '%s\n' "$line" >> "$log"
exit 0
