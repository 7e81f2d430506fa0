# Sourced after x-session.sh by the checks that use the program on a real X
# server as a person does: fail, which names the check ($check), the step it
# was at ($step), the windows shown and the end of the program's log, and
# wait_window, which sets $window to the window whose title matches $1 once it
# shows (at most $2 half seconds, a minute unless given), keys, which gives
# keys to the focused widget as a person does, and wait_exit, which waits for
# the program to end well. run_program starts the program ($program) in the
# scratch home ($home) with the arguments given; wait_focus waits until the
# window whose title matches $1 has the keyboard; wait_maximized until the
# main window ($main) is maximized; prepare_sample puts the sample into the
# scratch home.
step="starting"
fail() {
  echo "$check: $step: $*" >&2
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
  [[ -f "$root/program.log" ]] && tail -40 "$root/program.log" >&2
  exit 1
}

window=""
wait_window() {
  window=""
  for _ in $(seq $((2 * ${2:-120}))); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    sleep 0.25
  done
  fail "no window \"$1\""
}

# Keys go to the focused widget, with a pause after each as a person makes.
wait_gone() {
  for _ in $(seq 120); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  fail "\"$1\" did not close"
}

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }

wait_exit() {
  for _ in $(seq 120); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.5; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
  wait "$program_pid" || fail "the program ended with $?"
  program_pid=""
}

run_program() {
  env -i HOME="$home" PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    KULINARO_MACHINE_DIR="$root/machine" ASAN_OPTIONS=detect_leaks=0 \
    "$program" "$@" >>"$root/program.log" 2>&1 &
  program_pid=$!
}

wait_focus() {
  for _ in $(seq 60); do
    [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null || true)" =~ $1 ]] && return 0
    sleep 0.25
  done
  fail "the keyboard is not in \"$1\" but in \"$(xdotool getwindowfocus getwindowname 2>/dev/null || true)\""
}

wait_maximized() {
  for _ in $(seq 60); do
    [[ "$(xprop -id "$main" _NET_WM_STATE)" == *MAXIMIZED_HORZ* ]] && return 0
    sleep 0.25
  done
  fail "the main window is not maximized"
}

# The scratch home ($home) with the built sample of folder $1 as its first
# start finds it; $sample_files holds the database, its meal plan and its
# shopping list.
prepare_sample() {
  home="$root/home"
  mkdir -p "$home" "$root/machine"
  # All its lines read: head would close the pipe early, and the script's end
  # by SIGPIPE would end this one without a word.
  mapfile -t sample_files < <(HOME="$home" "$(dirname "${BASH_SOURCE[0]}")/prepare-sample.sh" "$1")
  ((${#sample_files[@]} == 3)) || fail "the sample was not prepared"
}
