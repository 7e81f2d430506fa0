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
# scratch home; choose_by_keys chooses a menu's entry by its keys, sending a
# key again that the program took no notice of ($window_ping, the helper that
# asks whether the program answers, set by the check); new_recipe_in_new_database
# opens the editor of a new recipe ($editor) in a new database. Every wait is
# bounded for a loaded machine: a minute or more.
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

wait_gone() {
  for _ in $(seq 240); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  fail "\"$1\" did not close"
}

# Keys go to the focused widget, with a pause after each as a person makes.
keys() { xdotool key --delay 60 "$@"; sleep 0.4; }

wait_exit() {
  for _ in $(seq 240); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.5; done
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
  for _ in $(seq 240); do
    [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null || true)" =~ $1 ]] && return 0
    sleep 0.25
  done
  fail "the keyboard is not in \"$1\" but in \"$(xdotool getwindowfocus getwindowname 2>/dev/null || true)\""
}

wait_maximized() {
  for _ in $(seq 240); do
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

# The program's menus that show: its windows that the window manager leaves
# unframed (a menu or a list dropped down), but for a tool tip. A menu's window
# type is no sign: Qt names a menu's window a normal one once it was made again.
shown_menus() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_TOOLTIP' || echo "$id"
  done
  return 0
}

# Whether the program has handled every key sent before: its window $1
# answered ($window_ping). False without the helper, or when the program gives
# no answer within its minute.
program_answered() { [[ -n "${window_ping:-}" ]] && "$window_ping" "$1" >/dev/null 2>&1; }

# Waits until what $2 tests holds (a menu shows, or none shows): true then;
# false once the program answered the window $1 with it still not holding,
# which says the key sent before was lost, or after a minute and a half.
key_took_effect() {
  local keyboard=$1 holds=$2 tries
  for tries in $(seq 900); do
    "$holds" && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    # Asked once a key's usual time has passed: the answer comes after the
    # program handled the key, and the menu it opens or closes has shown or gone.
    if ((tries == 10)) && program_answered "$keyboard"; then
      "$holds"
      return
    fi
    sleep 0.1
  done
  return 1
}
menu_shows() { [[ -n "$(shown_menus)" ]]; }
no_menu_shows() { [[ -z "$(shown_menus)" ]]; }

# Chooses an entry of a menu of the program's window $1, which has the
# keyboard, as a person does: alt+$2 opens the menu, and the keys after it
# choose the entry (through a sub-menu too). On a loaded machine a key may
# reach the program where it takes no notice of it (a check once waited a
# minute in vain for the energy calculator that alt+a b opens, which shows
# within ten seconds with nine programs sharing one core): once the program
# shows it took none, as no menu opened or one still shows after the keys, the
# open menus are closed and the keys sent again, at most three times.
choose_by_keys() {
  local keyboard=$1 menu=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    for _ in $(seq 20); do
      menu_shows || break
      xdotool key Escape
      key_took_effect "$keyboard" no_menu_shows || true
    done
    xdotool key "alt+$menu"
    if ! key_took_effect "$keyboard" menu_shows; then
      echo "$check: $step: alt+$menu opened no menu; sent again" >&2
      continue
    fi
    xdotool key --delay 100 "$@"
    if key_took_effect "$keyboard" no_menu_shows; then
      # A person's pause after the keys, as keys makes.
      sleep 0.4
      return 0
    fi
    echo "$check: $step: the menu still shows after $*; its keys sent again" >&2
  done
  fail "the menu keys alt+$menu $* had no effect in three tries"
}

# From the main window ($main): a new recipe database, then a new recipe, whose
# editor ($editor) has the keyboard.
new_recipe_in_new_database() {
  step="Datenbank › Neu › Rezept-Datenbank"
  choose_by_keys "$main" d n r
  wait_focus '^Kulinaro - \[unbenannt\]'
  step="Rezept › Neu.."
  choose_by_keys "$main" r Return
  wait_window '^Rezept hinzufügen$'
  editor=$window
  wait_focus '^Rezept hinzufügen$'
}
