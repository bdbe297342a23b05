#!/usr/bin/env bash
# Runs a command inside a graphical session of its own and returns its exit status:
#   - a virtual X display (Xvfb, 1920x1080, on a display number that is free: several
#     sessions can run side by side on one machine),
#   - a D-Bus session bus,
#   - the accessibility bus (at-spi-bus-launcher), through which the GUI tests read and
#     drive the program as a screen reader would.
# DISPLAY and DBUS_SESSION_BUS_ADDRESS name them for the command. All three are stopped
# when the command ends, also when it fails or the script is interrupted.
#
# CTest runs each GUI test this way; one GUI test program by hand:
#   scripts/gui_session.sh build-test/tests/tst_main_window_gui
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/keelgate-gui-session-XXXXXX")"
log="$work/session.log"
pids=()

cleanup() {
  local pid
  # Stop in reverse order of start, then wait for each, so nothing outlives the session.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "gui_session: $1" >&2
  [ -s "$log" ] && sed 's/^/  | /' "$log" >&2
  exit 1
}

# Waits (up to a minute, for a busy machine) until a file has a first line, while the
# process that writes it still runs.
wait_for_line() {
  local file="$1" pid="$2" what="$3"
  for _ in $(seq 600); do
    [ -s "$file" ] && grep -q . "$file" && return 0
    kill -0 "$pid" 2>/dev/null || fail "$what ended before it was ready"
    sleep 0.1
  done
  fail "$what was not ready within a minute"
}

# 1. The display: Xvfb looks for a free number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >>"$log" 2>&1 &
pids+=("$!")
wait_for_line "$work/display" "${pids[-1]}" "Xvfb"
export DISPLAY=":$(head -n 1 "$work/display")"

# 2. The session bus.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >>"$log" 2>&1 &
pids+=("$!")
wait_for_line "$work/bus" "${pids[-1]}" "dbus-daemon"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
export DBUS_SESSION_BUS_ADDRESS

# 3. The accessibility bus, ready once its name is taken on the session bus (asking the
# name itself before that would make the bus start a second launcher on its own).
/usr/libexec/at-spi-bus-launcher --launch-immediately >>"$log" 2>&1 &
pids+=("$!")
ready=""
for _ in $(seq 600); do
  kill -0 "${pids[-1]}" 2>/dev/null || fail "at-spi-bus-launcher ended before it was ready"
  if dbus-send --session --print-reply --reply-timeout=5000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
    ready=1
    break
  fi
  sleep 0.1
done
[ -n "$ready" ] || fail "the accessibility bus was not ready within a minute"

# The command runs in the foreground; its status becomes ours (the EXIT trap cleans up).
status=0
"$@" || status=$?
exit "$status"
