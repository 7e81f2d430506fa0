#!/usr/bin/env bash
# Opens the recipe editor and the diet calendar again and again as a person
# does, on a real X server whose window manager frames the windows (openbox),
# with the main window maximized: each stands where it was closed, at every
# opening and after the program is started again. The editor is moved by its
# title bar first, so its place is the one it was given, not a new window's.
# The main window, closed maximized at every start, returns to the same place
# after three starts and after six.
# Arguments: the kulinaro program, the folder of the built sample database.
set -euo pipefail
program=$(realpath "$1")
sample=$(realpath "$2")
scripts=$(dirname "$(realpath "$0")")
source "$scripts/x-session.sh"
source "$scripts/x-program.sh"
check=check-window-places

start_x_server
start_window_manager

prepare_sample "$sample"
# The sample database alone: no meal plan or shopping list beside the main window.
database=${sample_files[0]}
start_program() { run_program "$database"; }

# Where window $1 stands: its inside's and its frame's upper left corner.
place_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Relative upper-left X/ {dx = $4} /Relative upper-left Y/ {dy = $4}
    END {printf "inside %d,%d frame %d,%d", x, y, x - dx, y - dy}'
}
# The place of window $1 once the window manager has framed it and it stays.
place=""
wait_place() {
  local last=""
  local inside frame
  for _ in $(seq 60); do
    place=$(place_of "$1")
    read -r _ inside _ frame <<<"$place"
    [[ "$place" == "$last" && "$inside" != "$frame" ]] && return 0
    last=$place
    sleep 0.25
  done
  fail "window $1 found no place: $place"
}
wait_not_maximized() {
  for _ in $(seq 60); do
    [[ "$(xprop -id "$main" _NET_WM_STATE)" != *MAXIMIZED_HORZ* ]] && return 0
    sleep 0.25
  done
  fail "the main window stays maximized"
}
# A double click on the main window's title bar maximizes it or gives it back its place.
double_click_title() {
  wait_place "$main"
  local frame left top
  read -r _ _ _ frame <<<"$place"
  IFS=, read -r left top <<<"$frame"
  xdotool mousemove $((left + 300)) $((top + 8)) click --repeat 2 --delay 80 1
}
# Strg+Q until the program ends: a program still starting does not take it yet.
quit_program() {
  for _ in $(seq 120); do
    kill -0 "$program_pid" 2>/dev/null || break
    xdotool windowactivate --sync "$main" key ctrl+q 2>/dev/null || true
    sleep 0.5
  done
  wait_exit
}
activate_main() {
  xdotool windowactivate --sync "$main"
  sleep 0.3
}

editor='^Rezept bearbeiten$'
calendar='^Ernährungskalender - '
# True once a window whose title matches $1 shows, within $2 quarter seconds.
shows() {
  for _ in $(seq "$2"); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  return 1
}
# Shows the editor on the chosen recipe (F2); its window is $window. A program
# on a busy machine may not have chosen its recipe yet when F2 comes, so F2 is
# given once more, as a person would.
show_editor() {
  activate_main
  keys F2
  shows "$editor" 40 || { activate_main; keys F2; }
  wait_window "$editor"
}
# Opens the editor and closes it (Esc); its place is in $place.
open_editor() {
  show_editor
  wait_place "$window"
  keys Escape
  wait_gone "$editor"
}
# Opens the diet calendar and closes it, both with Alt+K on the main window.
open_calendar() {
  activate_main
  keys alt+k
  wait_window "$calendar"
  wait_place "$window"
  activate_main
  keys alt+k
  wait_gone "$calendar"
}

start_program
step="first start"
wait_window '^Kulinaro - Beispiel.rez$'
main=$window
# A person starts once the start's info has gone: a click or key before that
# may land in the info or nowhere.
wait_gone '^Info$'
activate_main
# The first recipe of the first group's first kind: a click on the group's row
# in the list, then the keys that open the group and the kind.
xdotool mousemove --window "$main" 380 76 click 1
sleep 0.4
keys Right Down Right Down
# Maximized by a double click on its title bar: the window manager then gives
# the main window another frame than the windows opened beside it.
wait_place "$main"
normal=$place
double_click_title
wait_maximized

step="moving the editor"
show_editor
wait_place "$window"
new=$place
# Dragged by its title bar down and to the left, still wholly on the screen.
read -r _ _ _ frame <<<"$place"
IFS=, read -r left top <<<"$frame"
xdotool mousemove $((left + 200)) $((top + 8)) mousedown 1 sleep 0.3 \
  mousemove $((left + 200 - left / 4)) $((top + 20)) sleep 0.3 \
  mousemove $((left + 200 - left / 2)) $((top + 45)) sleep 0.3 mouseup 1
sleep 0.4
wait_place "$window"
moved=$place
[[ "$moved" != "$new" ]] || fail "the editor did not move from $new"
keys Escape
wait_gone "$editor"

for opening in $(seq 10); do
  step="the editor's opening $opening"
  open_editor
  [[ "$place" == "$moved" ]] || fail "the editor stands at $place, closed at $moved"
done
step="the calendar's first opening"
open_calendar
closed=$place
for opening in $(seq 2 11); do
  step="the calendar's opening $opening"
  open_calendar
  [[ "$place" == "$closed" ]] || fail "the calendar stands at $place, closed at $closed"
done

step="quitting"
activate_main
keys ctrl+q
wait_exit

step="second start"
start_program
wait_window '^Kulinaro - Beispiel.rez$'
main=$window
wait_gone '^Info$'
wait_maximized
step="the editor after the second start"
open_editor
[[ "$place" == "$moved" ]] || fail "the editor stands at $place, closed at $moved"
step="the calendar after the second start"
open_calendar
[[ "$place" == "$closed" ]] || fail "the calendar stands at $place, closed at $closed"
step="quitting again"
activate_main
keys ctrl+q
wait_exit

# Started and closed maximized a few times more, the main window still returns
# to one place: what it keeps is where it stands unmaximized, not its maximized
# frame, whose border the window manager leaves off. (A window mapped maximized
# comes back from openbox one border width off the place it asked for, the same
# at every start; a place that moved at every start is what this catches.)
for start in 3 4 5 6; do
  step="start $start"
  start_program
  wait_window '^Kulinaro - Beispiel.rez$'
  main=$window
  wait_gone '^Info$'
  wait_maximized
  if ((start == 3)); then
    step="the main window unmaximized after three starts"
    double_click_title
    wait_not_maximized
    wait_place "$main"
    returned=$place
    double_click_title
    wait_maximized
  fi
  if ((start < 6)); then
    quit_program
  fi
done
step="the main window unmaximized after six starts"
double_click_title
wait_not_maximized
wait_place "$main"
[[ "$place" == "$returned" ]] || fail "the main window stands at $place, after three starts at $returned"
quit_program
echo "editor ($moved) and calendar ($closed) each stood where it was closed at eleven openings;" \
  "the main window came back to $returned after three and six starts (first placed at $normal)"
