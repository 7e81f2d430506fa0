# Sourced by the checks that run the program on a real X server: a scratch
# folder "$root" removed at exit with the program and the server it started,
# and start_x_server, which exports DISPLAY once the server takes connections.
# The sourcing script defines fail.
root=$(mktemp -d)
program_pid=""
server_pid=""
cleanup() {
  if [[ -n "$program_pid" ]]; then kill -9 "$program_pid" 2>/dev/null || true; fi
  if [[ -n "$server_pid" ]]; then kill -9 "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT

start_x_server() {
  exec 3> "$root/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do [[ -s "$root/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$root/display")"
  [[ "$DISPLAY" != ":" ]] || fail "the X server did not start"
  # A loaded machine may name the display before it takes connections.
  for _ in $(seq 120); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.5; done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the X server on $DISPLAY takes no connections"
}
