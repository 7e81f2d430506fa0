#!/usr/bin/env bash
# The windows beside the main window stay in sight, on a real X server whose
# window manager frames the windows (openbox). The sample starts with its meal
# plan and shopping list beside the main window, maximized as it was closed:
# both stand above the main window, also after a click into the main window;
# its toggle closes and shows the shopping list, which then stands above the
# main window again; a minimized meal plan leaves the main window as it
# stands, and Alt+S brings it back in sight; Strg+S in the active shopping
# list saves the list, and Return in the completed unit of a new ware takes
# the ware. The diet calendar, the food table and the recipe viewer, opened
# from the main window, stand above it too, also after a click into it. While
# the shopping list's favourites run, the main window and the food table take
# their keys.
# Arguments: the kulinaro program, the folder of the built sample database, the
# helper that asks whether the program answers.
set -euo pipefail
program=$(realpath "$1")
sample=$(realpath "$2")
window_ping=$(realpath "$3")
scripts=$(dirname "$(realpath "$0")")
source "$scripts/x-session.sh"
source "$scripts/x-program.sh"
check=check-side-windows

start_x_server
start_window_manager

# The sample as scripts/run.sh starts it: the database, its plan and its list.
prepare_sample "$sample"
list_file=${sample_files[2]}
# The main window was closed maximized.
printf '\r\n[RecListDlg]\r\nLeft=100\r\nTop=80\r\nWidth=900\r\nHeight=640\r\nMaximized=1\r\n' \
  >>"$home/.local/share/Tarvos/Kulinaro/Kulinaro.ini"
run_program "${sample_files[@]}"

plan='^Speiseplan'
list='^Einkaufsliste'
name_of() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p'; }
# The program's windows the window manager stacks, bottom first.
stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g'); do
    printf '%s\n' "$((id))"
  done
}
stacking_names() { local id; for id in $(stacking); do printf '"%s" ' "$(name_of "$id")"; done; }
# True while window $1 stands above window $2 in the window manager's stacking.
above() {
  local id seen=""
  for id in $(stacking); do
    [[ "$id" == "$2" ]] && seen=yes
    [[ "$id" == "$1" ]] && { [[ -n "$seen" ]]; return; }
  done
  return 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Fails unless each window given stands viewable above the main window.
check_in_sight() {
  local window
  for window in "$@"; do
    for _ in $(seq 20); do
      viewable "$window" && above "$window" "$main" && continue 2
      sleep 0.25
    done
    fail "\"$(name_of "$window")\" is not in sight above the main window; stacked from the bottom: $(stacking_names)"
  done
}
# Frame of window $1 as "left top right bottom".
frame_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Relative upper-left X/ {dx = $4} /Relative upper-left Y/ {dy = $4} /Width:/ {w = $2} /Height:/ {h = $2}
    END {printf "%d %d %d %d", x - dx, y - dy, x + w + dx, y + h + dx}'
}
# Clicks into the main window where no window beside it covers it: on its
# toolbar or status bar beside their buttons, at the first of a few places
# that no given window covers, so that nothing chosen there changes.
click_free_place() {
  local x y window left top right bottom
  for place in "1240 52" "1000 52" "700 52" "1000 1012" "700 1012"; do
    read -r x y <<<"$place"
    for window in "$@"; do
      read -r left top right bottom <<<"$(frame_of "$window")"
      ((x >= left && x <= right && y >= top && y <= bottom)) && continue 2
    done
    xdotool mousemove "$x" "$y" click 1
    sleep 0.4
    return 0
  done
  fail "the windows beside the main window cover it all"
}
click_main() { click_free_place "$@"; wait_focus '^Kulinaro - '; }
menu_key() { xdotool windowactivate --sync "$main" 2>/dev/null || true; wait_focus '^Kulinaro - '; keys "$@"; }

step="first start"
wait_window '^Kulinaro - Beispiel.rez$'
main=$window
wait_window "$plan"
plan_window=$window
wait_window "$list"
list_window=$window
wait_gone '^Info$'
wait_maximized
step="the start"
check_in_sight "$plan_window" "$list_window"

step="a click into the main window"
click_main "$plan_window" "$list_window"
check_in_sight "$plan_window" "$list_window"

step="the shopping list's toggle"
menu_key alt+e
wait_gone "$list"
menu_key alt+e
wait_window "$list"
list_window=$window
check_in_sight "$plan_window" "$list_window"
click_main "$plan_window" "$list_window"
check_in_sight "$plan_window" "$list_window"

step="minimizing the meal plan"
xdotool windowminimize --sync "$plan_window"
sleep 0.5
[[ "$(xprop -id "$plan_window" WM_STATE)" == *"window state: Iconic"* ]] || fail "the meal plan was not minimized"
[[ "$(xprop -id "$main" WM_STATE)" == *"window state: Normal"* ]] || fail "the main window went with the meal plan"
viewable "$main" || fail "the main window is not shown"
check_in_sight "$list_window"

step="Alt+S on the minimized meal plan"
menu_key alt+s
plan_shown() { [[ "$(xprop -id "$plan_window" WM_STATE 2>/dev/null)" == *"window state: Normal"* ]]; }
for _ in $(seq 20); do plan_shown && break; sleep 0.25; done
plan_shown || fail "Alt+S did not bring the minimized meal plan back"
check_in_sight "$plan_window" "$list_window"
xdotool windowminimize --sync "$plan_window"
sleep 0.5

step="Strg+S in the shopping list"
xdotool windowactivate --sync "$list_window"
wait_focus "$list"
# The last ware deleted changes the list; Strg+S saves it and the caption loses its mark.
keys End Delete
[[ "$(name_of "$list_window")" == *'*'* ]] || fail "deleting a ware did not change the list: \"$(name_of "$list_window")\""
before=$(stat -c %Y.%s "$list_file")
sleep 1
keys ctrl+s
for _ in $(seq 20); do [[ "$(name_of "$list_window")" != *'*'* ]] && break; sleep 0.25; done
[[ "$(name_of "$list_window")" != *'*'* ]] || fail "Strg+S did not save the list: \"$(name_of "$list_window")\""
[[ "$(stat -c %Y.%s "$list_file")" != "$before" ]] || fail "the list's file was not written"

# Return where Tab reached "Einheit" and a known unit is completed and
# selected takes the ware, as OK does; the list saves it.
step="Return in the completed unit of a new ware"
keys Insert
wait_window '^Ware hinzufügen$'
wait_focus '^Ware hinzufügen$'
xdotool type --delay 40 "Senf"
keys alt+m
xdotool type --delay 40 "5"
keys Tab
xdotool type --delay 40 "Tee"
sleep 0.3
keys Return
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Ware hinzufügen$' >/dev/null 2>&1 || break; sleep 0.25; done
xdotool search --onlyvisible --name '^Ware hinzufügen$' >/dev/null 2>&1 && fail "Return in the completed unit left the dialog open"
wait_focus "$list"
[[ "$(name_of "$list_window")" == *'*'* ]] || fail "the ware did not join the list: \"$(name_of "$list_window")\""
keys ctrl+s
for _ in $(seq 20); do [[ "$(name_of "$list_window")" != *'*'* ]] && break; sleep 0.25; done
grep -q 'Senf' "$list_file" || fail "the saved list holds no Senf"

step="the diet calendar, the food table and the recipe viewer"
menu_key alt+k
wait_window '^Ernährungs'
calendar_window=$window
menu_key alt+t
wait_window '^Lebensmittel'
table_window=$window
# The first recipe of the first group's first kind, shown as text: a click on
# the group's row in the recipe list, then the keys that open the group and the kind.
xdotool mousemove --window "$main" 1200 76 click 1
wait_focus '^Kulinaro - '
keys Right Down Right Down
choose_by_keys "$main" a r
wait_window '^Rezept'
viewer_window=$window
click_main "$list_window" "$calendar_window" "$table_window" "$viewer_window"
check_in_sight "$list_window" "$calendar_window" "$table_window" "$viewer_window"

# A dialog of a window beside the main window blocks that window alone.
step="the shopping list's favourites"
xdotool windowactivate --sync "$list_window"
wait_focus "$list"
keys ctrl+f
wait_window '^Einkaufs-Favoriten$'
favorites=$window
# Openbox leaves the window manager's focus with the favourites, a modal
# window of a window it keeps above the main window; the keys go to the main
# window all the same, as the click made it Qt's active window.
click_free_place "$list_window" "$calendar_window" "$table_window" "$viewer_window" "$favorites"
keys alt+k
wait_gone '^Ernährungs'
xdotool windowactivate --sync "$table_window"
wait_focus '^Lebensmitteltabelle'
keys ctrl+f
wait_window '^Lebensmittel durchsuchen$' 20
keys Escape
wait_gone '^Lebensmittel durchsuchen$'
xdotool windowactivate --sync "$favorites"
wait_focus '^Einkaufs-Favoriten$'
keys Escape
wait_gone '^Einkaufs-Favoriten$'

step="quitting"
menu_key ctrl+q
wait_exit
echo "the meal plan, shopping list, diet calendar, food table and recipe viewer stood above the maximized main window"
