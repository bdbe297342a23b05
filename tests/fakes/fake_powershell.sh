#!/bin/sh
# A stand-in for Windows PowerShell in tests, installed as "powershell.exe".
# Each call writes its arguments, one per line, to $KEELGATE_FAKE_PS_DIR/argv.txt (the
# path it was started from first), copies the file after "-File" to
# $KEELGATE_FAKE_PS_DIR/script_copy.ps1 and notes whether the script's folder held it,
# then prints a little console chatter and exits with $KEELGATE_FAKE_PS_EXIT (default 0).
dir="${KEELGATE_FAKE_PS_DIR:?}"
: > "$dir/argv.txt"
printf '%s\n' "$0" >> "$dir/argv.txt"
script=""
take_next=0
for arg in "$@"; do
  printf '%s\n' "$arg" >> "$dir/argv.txt"
  if [ "$take_next" = 1 ]; then script="$arg"; take_next=0; fi
  if [ "$arg" = "-File" ]; then take_next=1; fi
done
if [ -n "$script" ] && [ -f "$script" ]; then
  cp "$script" "$dir/script_copy.ps1"
  ls -a "$(dirname "$script")" > "$dir/work_folder.txt"
fi
printf '[1/3] Registering App Installer (WinGet) for the current user...\r\n'
exit "${KEELGATE_FAKE_PS_EXIT:-0}"
