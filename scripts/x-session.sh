# Sourced by the checks that run the program on a real X server: a scratch
# folder "$root" removed at exit with the program and the server it started,
# start_x_server, which exports DISPLAY once the server takes connections, and
# start_window_manager, which frames the windows as a desktop does (openbox).
# The server's and the window manager's output is kept in "$root" and printed
# when the check fails. The sourcing script defines fail (x-program.sh gives the
# checks of the program one).
root=$(mktemp -d)
program_pid=""
server_pid=""
manager_pid=""
cleanup() {
  if [[ -n "$program_pid" ]]; then kill -9 "$program_pid" 2>/dev/null || true; fi
  if [[ -n "$manager_pid" ]]; then kill -9 "$manager_pid" 2>/dev/null || true; wait "$manager_pid" 2>/dev/null || true; fi
  if [[ -n "$server_pid" ]]; then kill -9 "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
print_session_logs() {
  local log
  for log in server manager; do
    if [[ -s "$root/$log.log" ]]; then
      echo "the $([[ $log == server ]] && echo "X server" || echo "window manager")'s output (its end):" >&2
      tail -40 "$root/$log.log" >&2
    fi
  done
}
# A check ended by a command that failed without a word (set -e) names it.
on_exit() {
  local status=$1 command=$2
  if ((status != 0)) && [[ "$command" != exit* ]]; then
    echo "ended by a failed command (status $status): $command" >&2
  fi
  if ((status != 0)); then print_session_logs; fi
  cleanup
}
trap 'on_exit $? "$BASH_COMMAND"' EXIT

# A loaded machine may take a minute or two to start either; one that ended
# fails at once.
start_x_server() {
  exec 3> "$root/display"
  # Without -noreset the server resets as its last client goes: the window
  # manager connecting just after the check below would find no display.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$root/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1200); do
    [[ -s "$root/display" ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the X server ended as it started"
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$root/display")"
  [[ "$DISPLAY" != ":" ]] || fail "the X server did not start"
  # A loaded machine may name the display before it takes connections.
  for _ in $(seq 240); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$server_pid" 2>/dev/null || fail "the X server on $DISPLAY ended"
    sleep 0.5
  done
  fail "the X server on $DISPLAY takes no connections"
}

start_window_manager() {
  mkdir -p "$root/manager"
  HOME="$root/manager" openbox --sm-disable >"$root/manager.log" 2>&1 &
  manager_pid=$!
  # It manages the screen once it names itself on the root window.
  for _ in $(seq 240); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager_pid" 2>/dev/null || fail "the window manager ended as it started"
    sleep 0.5
  done
  fail "the window manager did not start"
}
