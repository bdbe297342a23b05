#!/usr/bin/env bash
# Runs one Qt Test program built for Windows under Wine, for CTest (the tests' emulator in
# a Windows build): Qt Test writes its log to a file, which is printed, because a Windows
# program's standard output does not reach a pipe under Wine. The exit status is the
# program's: the number of failed checks, or the crash. The Wine session (WINEPREFIX and
# its server) is the caller's, as scripts/windows_test.sh makes it.
# Wine sets the profile's folders (LOCALAPPDATA, TEMP, ...) from its registry, whatever the
# Linux environment says: those that CTest set are handed on by with_environment.exe
# (tests/tools/with_environment.cpp).
#   scripts/wine_run_test.sh WITH_ENVIRONMENT.exe PROGRAM.exe [ARGUMENT...]
set -uo pipefail
with_environment="$1"
program="$2"
shift 2
assignments=()
for name in LOCALAPPDATA APPDATA USERPROFILE TEMP TMP; do
  [ -n "${!name:-}" ] && assignments+=("$name=${!name}")
done
work="$(mktemp -d "${TMPDIR:-/tmp}/keelgate-wine-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
log="$work/log.txt"
# Windows paths of our files: Wine shows the Linux root as drive Z:.
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
windows_log="$(winpath "$log")"
wine "$with_environment" "${assignments[@]}" -- "$(winpath "$program")" -o "$windows_log,txt" "$@" </dev/null >"$work/stdout.txt" 2>"$work/stderr.txt"
status=$?
if [ -f "$log" ]; then
  tr -d '\r' <"$log"
else
  echo "wine_run_test: $program wrote no log (exit status $status)"
fi
# Wine's own messages and whatever the program wrote outside Qt Test's log.
if [ "$status" -ne 0 ] && [ -s "$work/stderr.txt" ]; then
  echo "--- standard error ---"
  tr -d '\r' <"$work/stderr.txt" | tail -n 40
fi
exit "$status"
