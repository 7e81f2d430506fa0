#!/usr/bin/env bash
# A slip typed into a number cell or field, refused as a person meets it: on a
# real X server whose window manager frames the windows and hands the keyboard
# to a message box (openbox), with keys and clicks only (xdotool). Into the cell
# kind given "2-3" is typed, and the cell is left in each way its window offers
# (Enter, Tab, Shift+Tab, an arrow, a click on another cell, OK, Abbruch, the
# window's close box); each message is answered in each way (Enter, Escape, a
# click on its button). The program must run on and show exactly one message
# (a window that closes may close without one); where the window stays, the
# cell must be open with the slip and the keyboard for mending (a box that
# takes a slip back holds its number before), and every opening of the cell
# must show the value it held at the first. A save straight from the slip
# (Strg+S, the save button) stores nothing: the window stays with the slip, the
# database stays unchanged, and what the program saves at its end reads back as
# before. What a cell holds is read from the cell itself: Strg+C, then the
# helper that prints the clipboard. The sanitizer build's program fails the
# check with any report it gives. Every wait is on a condition, bounded for a
# loaded machine (a minute or more).
# Arguments: the kulinaro program, the folder of the built sample database, the
# clipboard reader, the recipe database reader, the helper that asks whether
# the program answers, the cell kind (see "The cell kinds" below).
set -euo pipefail
program=$(realpath "$1")
sample=$(realpath "$2")
clipboard_reader=$(realpath "$3")
recipe_reader=$(realpath "$4")
window_ping=$(realpath "$5")
kind=$6
scripts=$(dirname "$(realpath "$0")")
source "$scripts/x-session.sh"
source "$scripts/x-program.sh"
check="check-refused-cells ($kind)"

slip="2-3"
box='^Fehler!$'
question='^Rückfrage$'
main_title='^Kulinaro - Beispiel.rez'

# Hundreds of waits: a pause without a process of its own.
exec {pause_fd}<> <(:)
pause() { read -rt "$1" -u "$pause_fd" || true; }
still_running() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended"; }

# Windows

shown_window() { xdotool search --onlyvisible --limit 1 --name "$1" 2>/dev/null || true; }
focused_window() { xdotool getwindowfocus 2>/dev/null || true; }
wait_keyboard() {
  for _ in $(seq 600); do
    [[ "$(focused_window)" == "$1" ]] && return 0
    still_running
    pause 0.1
  done
  fail "the keyboard is not in \"$(xdotool getwindowname "$1" 2>/dev/null || true)\" but in \"$(xdotool getwindowfocus getwindowname 2>/dev/null || true)\""
}
# Gives window $1 the keyboard, as a click on its title bar does.
activate() {
  [[ "$(focused_window)" == "$1" ]] || xdotool windowactivate --sync "$1" 2>/dev/null || true
  wait_keyboard "$1"
}
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# A click on the close button at the right end of the frame's title bar.
click_close_box() {
  local left top width
  # A window that closed meanwhile has none.
  read -r left top width < <(xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Relative upper-left X/ {dx = $4} /Relative upper-left Y/ {dy = $4} /Width:/ {w = $2}
    END {if (w) print x - dx, y - dy, w + 2 * dx}') || true
  [[ -z "${width:-}" ]] || xdotool mousemove $((left + width - 12)) $((top + 10)) click 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# Answers "Nein" to a question whether to save, if one shows.
decline_question() {
  [[ -z "$(shown_window "$question")" ]] && return 0
  wait_focus "$question"
  xdotool key n
}
# Waits until window $1 has gone, declining to save; with $2 one message about
# a slip still in a cell may show and is answered.
wait_closed() {
  local messages=${2:-0}
  for _ in $(seq 600); do
    still_running
    list_boxes
    if ((${#boxes[@]} > 0)); then
      ((${#boxes[@]} <= messages)) || fail "${#boxes[@]} message(s) shown as the window closed"
      wait_focus "$box"
      xdotool key Return
      wait_no_message
      messages=0
    fi
    decline_question
    viewable "$1" || return 0
    pause 0.1
  done
  fail "\"$(xdotool getwindowname "$1" 2>/dev/null || true)\" did not close"
}
# Waits until window $1 has closed, declining to save, or has the keyboard
# again; then it is closed.
closed_or_kept() {
  for _ in $(seq 600); do
    still_running
    decline_question
    viewable "$1" || return 0
    if [[ "$(focused_window)" == "$1" ]]; then
      close_window "$1"
      return 0
    fi
    pause 0.1
  done
  fail "\"$(xdotool getwindowname "$1" 2>/dev/null || true)\" neither closed nor has the keyboard"
}
# Closes window $1 by its close box, whatever it holds.
close_window() {
  click_close_box "$1"
  wait_closed "$1" 1
}

# Messages

boxes=()
list_boxes() { mapfile -t boxes < <(xdotool search --onlyvisible --name "$box" 2>/dev/null || true); }
# Waits for the message until it has the keyboard: it must be the only one.
told=""
wait_message() {
  for _ in $(seq 600); do
    list_boxes
    ((${#boxes[@]} > 0)) && break
    still_running
    pause 0.1
  done
  ((${#boxes[@]} > 0)) || fail "no message"
  wait_focus "$box"
  list_boxes
  ((${#boxes[@]} == 1)) || fail "${#boxes[@]} messages shown"
  told=yes
}
# Waits for a message or for window $1 to close and a while after it.
message_or_closed() {
  local after_close=0
  for _ in $(seq 600); do
    still_running
    list_boxes
    if ((${#boxes[@]} > 0)); then
      wait_message
      return 0
    fi
    decline_question
    viewable "$1" || after_close=$((after_close + 1))
    ((after_close < 5)) || return 0
    pause 0.1
  done
  fail "neither a message nor the window's closing"
}
answer() {
  case $1 in
    click)
      local width height
      read -r width height < <(xdotool getwindowgeometry --shell "${boxes[0]}" |
        awk -F= '/^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2} END {print w, h}')
      # Its only button, OK, stands at its lower right.
      click_in "${boxes[0]}" $((width - 52)) $((height - 24))
      ;;
    *) xdotool key "$1" ;;
  esac
}
# The answered message goes, and no other shows after it.
wait_no_message() {
  local empty=0
  for _ in $(seq 300); do
    still_running
    list_boxes
    if ((${#boxes[@]} == 0)); then
      empty=$((empty + 1))
      ((empty < 3)) || return 0
    elif ((empty > 0)); then
      fail "another message showed after the answer"
    fi
    pause 0.1
  done
  fail "${#boxes[@]} message(s) still shown after the answer"
}
# No message shows for $1 tenths of a second.
no_message_for() {
  for _ in $(seq "$1"); do
    still_running
    list_boxes
    ((${#boxes[@]} == 0)) || fail "a message showed"
    pause 0.1
  done
}

# What the cell with the keyboard holds, copied out of it. A mark typed at its
# end keeps an empty cell from copying nothing (a field that takes no letters
# drops it); $marked tells whether the mark stands in the cell.
marked=""
copied_text() {
  local text=""
  # The session's first copy may reach the server after the reader asks.
  for _ in $(seq 300); do
    text=$("$clipboard_reader" 2>/dev/null || true)
    [[ -n "$text" ]] && break
    pause 0.1
  done
  printf '%s' "$text"
}
cell_text=""
read_cell() {
  # The program answers the clipboard's question once it has handled all that
  # came before (a message's answer, the keyboard given back to the cell): only
  # then go the keys, or they could meet the message's window on its way out.
  "$clipboard_reader" >/dev/null 2>&1 || true
  xdotool key --delay 30 End x ctrl+a ctrl+c
  cell_text=$(copied_text)
  marked=""
  [[ "$cell_text" == *x ]] && marked=yes
  cell_text=${cell_text%x}
}

# The cell kinds. Each has <kind>_open, which opens the cell with the keyboard
# in it ($window is its window), <kind>_close, which ends an open cell without
# keeping the slip, <kind>_finish, which closes what the cases left open, and
# <kind>_click, <kind>_ok, <kind>_cancel (and <kind>_calc, a speed button) for
# the ways out its window has.
# Places are inside the windows as a fresh home shows them.
# $ways lists each way out with what follows it: how many messages show, and
# then whether the cell is open with the slip ("open"), holds its value before
# with the keyboard ("kept"), was closed with its value before as the view moved
# on ("dropped"), was left without a word ("left") or its window closed
# ("closed"). A click on a button of the window races with the message the
# press sets off: the message may block the release, and the window stays
# ("either"); the value before is kept all the same.

main=""
activate_main() { activate "$main"; }

# The recipe editor on "Linseneintopf", which the main window's list shows
# alone once its name is the filter.
editor='^Rezept bearbeiten$'
choose_recipe() {
  activate_main
  # The filter's name field; then the only group, its kind and its recipe.
  click_in "$main" 144 257
  xdotool type --delay 30 "Linseneintopf"
  # The list follows the filter once the typing pauses.
  pause 1
  click_in "$main" 380 76
  xdotool key --delay 100 Right Down Right Down
}
show_editor() {
  window=$(shown_window "$editor")
  if [[ -z "$window" ]]; then
    activate_main
    xdotool key F2
    wait_window "$editor"
  fi
  activate "$window"
}
close_editor() {
  window=$(shown_window "$editor")
  [[ -z "$window" ]] && return 0
  activate "$window"
  close_window "$window"
}
# A save straight from the slip (Strg+S, "Änderungen speichern") stops at it;
# "Änderungen verwerfen" and the close box tell it, then ask, and "Nein" closes.
editor_ways="Return:1:open Tab:1:open shift+Tab:1:open Down:1:open click:1:dropped ctrl+s:1:open ok:1:open cancel:1:closed close:1:closed"
# The nutrient grid is a dialog of its own over the editor; its Abbruch drops
# the slip without a word.
grid_ways="Return:1:open Tab:1:open shift+Tab:1:open Down:1:open click:1:open ok:1:open cancel:0:closed close:?:closed"
editor_ok() { click_in "$window" 79 32; }      # "Änderungen speichern"
editor_cancel() { click_in "$window" 233 32; } # "Änderungen verwerfen"

# The amount of the first ingredient, "Linsen".
ingredient_open() { show_editor; click_in "$window" 75 495; xdotool key F2; }
ingredient_close() { xdotool key Escape; }
ingredient_click() { click_in "$window" 185 513; } # the next row's name
ingredient_ok() { editor_ok; }
ingredient_cancel() { editor_cancel; }
ingredient_finish() { close_editor; }

# The amount of a new ingredient, which is empty; the row goes again after each case.
new_ingredient_open() { show_editor; choose_by_keys "$window" z Return; }
new_ingredient_close() {
  # The new row's amount, opened again, holds nothing still.
  xdotool key Escape F2
  read_cell
  [[ -z "$cell_text" ]] || fail "the new row's amount holds \"$cell_text\""
  xdotool key Escape ctrl+Delete
}
new_ingredient_click() { ingredient_click; }
# The click left the new row behind, which goes with the editor's changes.
new_ingredient_dropped() { editor_cancel; wait_closed "$window"; }
new_ingredient_ok() { editor_ok; }
new_ingredient_cancel() { editor_cancel; }
new_ingredient_finish() { close_editor; }

# The time of the first step, which is empty.
step_time_open() { show_editor; click_in "$window" 791 691; xdotool key F2; }
step_time_close() { xdotool key Escape; }
step_time_click() { click_in "$window" 289 708; } # the next step's text
step_time_ok() { editor_ok; }
step_time_cancel() { editor_cancel; }
step_time_finish() { close_editor; }

# The recipe's nutrient grid ("Nährwerte" of the editor's toolbar), its first value.
recipe_values='^Nährwerte$'
recipe_values_open() {
  window=$(shown_window "$recipe_values")
  if [[ -z "$window" ]]; then
    show_editor
    click_in "$window" 726 32
    wait_window "$recipe_values"
  fi
  activate "$window"
  click_in "$window" 200 103
}
# Escape goes on to the dialog, which closes.
recipe_values_close() { xdotool key Escape; wait_closed "$window"; }
recipe_values_click() { click_in "$window" 200 157; } # the fourth row's value
recipe_values_ok() { click_in "$window" 293 581; }
recipe_values_cancel() { click_in "$window" 379 581; }
recipe_values_finish() { close_editor; }

# The new amount of the units dialog ("Ersetzen" of the editor's toolbar, names
# and units), on an ingredient the food table does not know, which the first
# opening adds to the recipe. Abbruch drops a slip there without a word.
units='^Zutaten und Maßeinheiten ersetzen$'
units_ingredient=""
units_amount_open() {
  window=$(shown_window "$units")
  if [[ -z "$window" ]]; then
    show_editor
    if [[ -z "$units_ingredient" ]]; then
      # A new row opens its amount; Enter goes on to the unit, the name and the form.
      choose_by_keys "$window" z Return
      local typed
      for typed in 2 g Wunderkraut; do
        xdotool type --delay 40 "$typed"
        xdotool key Return
        pause 0.3
      done
      xdotool key Return
      units_ingredient=yes
    fi
    click_in "$window" 887 32 # "Ersetzen"
    wait_window "$units"
  fi
  activate "$window"
  click_in "$window" 546 67 # "Menge (neu)" of the ingredient
}
units_amount_close() { xdotool key Escape; }
units_amount_cancel() { click_in "$window" 750 399; } # "Abbruch"
units_amount_finish() {
  window=$(shown_window "$units")
  [[ -z "$window" ]] || close_window "$window"
  close_editor
}

# The food editor on the food table's first food.
food_table='^Lebensmitteltabelle'
food_editor='^Lebensmittel bearbeiten$'
show_food_editor() {
  window=$(shown_window "$food_editor")
  if [[ -z "$window" ]]; then
    local table
    table=$(shown_window "$food_table")
    if [[ -z "$table" ]]; then
      activate_main
      xdotool key alt+t
      wait_window "$food_table"
      table=$window
      activate "$table"
      # The first group opened and its first food chosen.
      xdotool key --delay 150 Right Down
    fi
    activate "$table"
    xdotool key Return
    wait_window "$food_editor"
  fi
  activate "$window"
}
food_ok() { click_in "$window" 742 661; }
food_cancel() { click_in "$window" 828 661; }
food_close() { xdotool key Escape; wait_closed "$window"; }

# The food's nutrient grid, its first value. A click on another cell, on OK or
# on "=" (which takes no focus) keeps the slip open in the cell it was typed
# into; Abbruch drops it without a word.
food_values_ways="Return:1:open Tab:1:open shift+Tab:1:open Down:1:open click:1:open ok:1:open calc:1:open cancel:0:closed close:?:closed"
food_values_open() { show_food_editor; click_in "$window" 760 72; }
food_values_close() { food_close; }
food_values_click() { click_in "$window" 760 108; } # the third row's value
food_values_calc() { click_in "$window" 580 213; }  # "=" of "Preis pro kg/l"
food_values_ok() { food_ok; }
food_values_cancel() { food_cancel; }
food_values_finish() { :; }

# The food's price field ("Preis pro kg/l"), which the dialog's OK checks.
food_price_open() { show_food_editor; click_in "$window" 360 213; }
food_price_close() { food_close; }
food_price_click() { click_in "$window" 380 157; } # the maker's field
food_price_ok() { food_ok; }
food_price_cancel() { food_cancel; }
food_price_finish() { :; }

# The energy calculator ("Brennwert-Rechner") on the ingredients of a recipe.
calculator='^Brennwertrechner'
show_calculator() {
  window=$(shown_window "$calculator")
  if [[ -z "$window" ]]; then
    activate_main
    choose_by_keys "$main" a b
    wait_window "$calculator"
    local shown=$window
    activate "$shown"
    # "Aus Rezept..": the second recipe of the list.
    xdotool key alt+r
    wait_window '^Rezept auswählen$'
    wait_focus '^Rezept auswählen$'
    xdotool key --delay 100 Down Return
    wait_gone '^Rezept auswählen$'
    window=$shown
  fi
  activate "$window"
}
calculator_cancel() { click_in "$window" 608 391; } # "Schließen"
close_calculator() {
  window=$(shown_window "$calculator")
  [[ -z "$window" ]] || close_window "$window"
}

# A click on a chosen row opens its cell a while later, and F2 before that
# opens none, nor does it while a click on a chosen row elsewhere still waits
# to open that row's cell: the cell is chosen from the third row, which no case
# leaves chosen (a click away chooses the second), where F2 opens it at once.
# The amount of the first row.
calculator_amount_open() { show_calculator; click_in "$window" 241 71; click_in "$window" 71 35; xdotool key F2; }
calculator_amount_close() { xdotool key Escape; }
calculator_amount_click() { click_in "$window" 241 53; } # the next row's food
calculator_amount_cancel() { calculator_cancel; }
calculator_amount_finish() { close_calculator; }

# The box of the amount the energy is computed for, which takes a slip back as it is left.
calculator_box_open() { show_calculator; click_in "$window" 156 330; }
calculator_box_close() { :; }
calculator_box_click() { click_in "$window" 241 53; } # a row of the list
calculator_box_cancel() { calculator_cancel; }
calculator_box_finish() { close_calculator; }

# The shopping list's amount of its first ware.
shopping_list='^Einkaufsliste'
show_list() {
  window=$(shown_window "$shopping_list")
  if [[ -z "$window" ]]; then
    activate_main
    xdotool key alt+e
    wait_window "$shopping_list"
  fi
  activate "$window"
}
# Chosen from the third ware, as the calculator's amount is.
list_amount_open() { show_list; click_in "$window" 130 159; click_in "$window" 290 123; xdotool key F2; }
list_amount_close() { xdotool key Escape; }
list_amount_click() { click_in "$window" 130 141; } # the next ware's name
list_amount_finish() { :; }

case $kind in
  ingredient | new_ingredient | step_time) ways=$editor_ways ;;
  recipe_values) ways=$grid_ways ;;
  units_amount) ways="cancel:0:closed close:?:closed" ;;
  food_values) ways=$food_values_ways ;;
  # A field the dialog's OK checks tells nothing as it is left.
  food_price) ways="Return:1:open Tab:0:left shift+Tab:0:left click:0:left ok:1:open cancel:?:either close:?:closed" ;;
  calculator_amount) ways="Return:1:open Tab:1:open shift+Tab:1:open Down:1:open click:1:dropped cancel:?:either close:?:closed" ;;
  calculator_box) ways="Return:1:kept Tab:1:kept shift+Tab:1:kept click:1:kept cancel:?:either close:?:closed" ;;
  list_amount) ways="Return:1:open Tab:1:open shift+Tab:1:open Down:1:open click:1:dropped close:?:closed" ;;
  *) fail "no cell kind \"$kind\"" ;;
esac

# The cases

held=""
previous=""
cases=0
messages_told=0
# Opens the cell and reads it: after any case it holds what it held at first.
open_cell() {
  "${kind}_open"
  read_cell
  if [[ -z "$previous" ]]; then
    held=$cell_text
  elif [[ "$cell_text" != "$held" ]]; then
    fail "after $previous the cell holds \"$cell_text\", not \"$held\" as before"
  fi
}
leave() {
  case $1 in
    click | ok | cancel | calc) "${kind}_$1" ;;
    close) click_close_box "$window" ;;
    *) xdotool key "$1" ;;
  esac
}
run_case() {
  local way=$1 messages=$2 after=$3 reply=$4
  step="left by $way, a message answered by $reply"
  open_cell
  local left_window=$window
  xdotool key ctrl+a type --delay 30 "$slip"
  leave "$way"
  told=""
  case $messages in
    0) no_message_for 15 ;;
    1) wait_message ;;
    # A window that closes need not tell: a message it tells is its only one.
    '?') message_or_closed "$left_window" ;;
  esac
  if [[ -n "$told" ]]; then
    answer "$reply"
    wait_no_message
  fi
  case $after in
    closed) wait_closed "$left_window" ;;
    either) closed_or_kept "$left_window" ;;
    *)
      wait_keyboard "$left_window"
      if [[ $after == open || $after == kept ]]; then
        local expected=$slip
        [[ $after == kept ]] && expected=$held
        read_cell
        [[ "$cell_text" == "$expected" ]] || fail "the cell holds \"$cell_text\", not \"$expected\", with the keyboard"
        [[ -z "$marked" ]] || xdotool key End BackSpace
      fi
      if [[ $after == dropped ]]; then
        ! declare -F "${kind}_dropped" >/dev/null || "${kind}_dropped"
      else
        "${kind}_close"
      fi
      ;;
  esac
  # A save from the slip stored nothing: the database is as it was.
  if [[ $way == ctrl+s || ($way == ok && -n "$editor_kind") ]]; then
    [[ "$(xdotool getwindowname "$main" 2>/dev/null || true)" != *' *' ]] || fail "the database was changed"
  fi
  [[ -z "$told" ]] || messages_told=$((messages_told + 1))
  previous="the case left by $way"
  [[ -z "$told" ]] || previous+=" and answered by $reply"
  cases=$((cases + 1))
}

editor_kind=""
case $kind in ingredient | new_ingredient | step_time) editor_kind=yes ;; esac

start_x_server
start_window_manager
prepare_sample "$sample"
stored_before=$("$recipe_reader" "${sample_files[0]}") || fail "the reader could not read the sample"
# The shopping list beside the main window as the sample starts it; else the database alone.
if [[ $kind == list_amount ]]; then
  run_program "${sample_files[@]}"
else
  run_program "${sample_files[0]}"
fi
step="first start"
wait_window "$main_title"
main=$window
wait_gone '^Info$'
case $kind in
  ingredient | new_ingredient | step_time | recipe_values | units_amount) choose_recipe ;;
esac

started=$SECONDS
for entry in $ways; do
  IFS=: read -r way messages after <<<"$entry"
  for reply in Return Escape click; do
    run_case "$way" "$messages" "$after" "$reply"
    # Without a message there is nothing to answer.
    [[ -n "$told" ]] || break
  done
done
step="after the last case"
open_cell
"${kind}_close"
"${kind}_finish"

# What the editor's saves stored is written out: nothing, read back as before.
if [[ -n "$editor_kind" ]]; then
  step="saving the database"
  activate_main
  xdotool key ctrl+s
  for _ in $(seq 600); do
    [[ "$(xdotool getwindowname "$main" 2>/dev/null || true)" != *' *' ]] && break
    still_running
    pause 0.1
  done
fi

step="quitting"
activate_main
xdotool key ctrl+q
# Each question whether to save is declined until the program has ended.
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || break
  decline_question
  pause 0.1
done
wait_exit
! grep -q -E 'ERROR: AddressSanitizer|runtime error:' "$root/program.log" || fail "the sanitizer reported"
step="reading the database back"
stored_after=$("$recipe_reader" "${sample_files[0]}") || fail "the reader could not read the database"
[[ "$stored_after" == "$stored_before" ]] || fail "the database holds:
$(diff <(echo "$stored_before") <(echo "$stored_after") || true)"
echo "$kind: $cases cases of a refused \"$slip\" in $((SECONDS - started)) s, $messages_told of them with their one message;" \
  "the value before kept in each"
