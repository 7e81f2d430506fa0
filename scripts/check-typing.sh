#!/usr/bin/env bash
# Types a recipe as a person does, on a real X server: keys go through the X
# server to whatever widget has the keyboard (xdotool), never to a widget picked
# by name. In a fresh home: a new database by its menu mnemonics, a new recipe
# with a name, three ingredients and two steps (one changed through the step
# list's pop-up menu), saved under a typed file name; then the program is quit,
# started again, and the file is read back with the program's own reader.
# Arguments: the kulinaro program, the kulinaro_recipe_text reader, the helper
# that asks whether the program answers.
set -euo pipefail
program=$(realpath "$1")
reader=$(realpath "$2")
window_ping=$(realpath "$3")
source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/x-program.sh"
check=check-typing

start_x_server

home="$root/home"
mkdir -p "$home" "$root/machine"
start_program() { run_program; }
# A program shows a new window with the keyboard in it (wait_focus); no window
# manager hands it over here.
# Text goes to the focused widget, with a pause after it as a person makes.
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

start_program
step="first start"
wait_window '^Kulinaro - '
main=$window
# A person starts once the start's info has gone: as it closes, with no window
# manager to hand the keyboard back, the keyboard goes nowhere.
wait_gone '^Info$'
xdotool windowfocus --sync "$main"
wait_focus '^Kulinaro - '

new_recipe_in_new_database
type_text "Linsensuppe"

# Each new ingredient opens its amount cell; with quick editing, Enter goes on
# to the unit, the name and the form.
step="ingredients"
for ingredient in "250|Gramm|Linsen" "1,5|Liter|Wasser" "1|Prise|Salz"; do
  IFS='|' read -r amount unit name <<<"$ingredient"
  choose_by_keys "$editor" z Return
  type_text "$amount"; keys Return
  type_text "$unit"; keys Return
  type_text "$name"; keys Return
  keys Return
done

step="steps"
choose_by_keys "$editor" a Return
type_text "Die Linsen waschen."
keys Return
# The step list has the keyboard again: Strg+Einfg adds the next step.
keys ctrl+Insert
type_text "Zwanzig Minuten kochen."
keys Return
# The step list's pop-up menu: "Bearbeiten" opens the cell, End goes past its text.
keys Menu Down Down Return
keys End
type_text " Dann salzen."
keys Return

step="saving the recipe"
keys ctrl+s
# The new ingredients went into the food table, which the program tells.
wait_focus '^Information$'
keys Return
# No window manager gives the keyboard back to the main window once the editor
# has gone; a person's click would.
for _ in $(seq 60); do xdotool search --onlyvisible --name '^Rezept hinzufügen$' >/dev/null 2>&1 || break; sleep 0.25; done
xdotool windowfocus --sync "$main"
wait_focus '^Kulinaro - \[unbenannt\] \*$'

step="saving the database"
database="$home/Suppen.rez"
keys ctrl+s
wait_focus '^Rezeptdatei speichern$'
type_text "$database"
keys Return
wait_window '^Kulinaro - Suppen.rez$'
xdotool windowfocus --sync "$main"
wait_focus '^Kulinaro - Suppen.rez$'

step="quitting"
keys ctrl+q
wait_exit

step="reading the file"
expected="Rezept: Linsensuppe
Zutat: 250|Gramm|Linsen
Zutat: 1.5|Liter|Wasser
Zutat: 1|Prise|Salz
Schritt: Die Linsen waschen.
Schritt: Zwanzig Minuten kochen. Dann salzen."
read_back=$("$reader" "$database") || fail "the reader could not read $database"
[[ "$read_back" == "$expected" ]] || fail "the file holds:
$read_back
expected:
$expected"

# The next start opens the database it remembered.
step="second start"
start_program
wait_window '^Kulinaro - Suppen.rez$'
# On a busy machine the start's info window may take the keyboard back after
# the main window showed; a person whose Strg+Q went nowhere presses it again.
for _ in 1 2 3; do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  keys ctrl+q
  for _ in $(seq 30); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.5; done
  kill -0 "$program_pid" 2>/dev/null || break
done
wait_exit
[[ "$("$reader" "$database")" == "$expected" ]] || fail "the second start changed the file"
echo "typed recipe saved and read back"
