#!/usr/bin/env bash
# Types texts longer than their record holds as a person does, on a real X
# server with a window manager: keys go through the X server to whatever widget
# has the keyboard (xdotool). In a fresh home: a new database, a new recipe with
# a comment of 300 characters and a step of 433, each marked from its start to
# its end and copied out of its field to learn what the field shows, saved; then the program is
# quit and the file read back with the program's own reader: the fields showed
# the 255 characters they hold, and what they showed is what is stored.
# Arguments: the kulinaro program, the kulinaro_recipe_text reader, the helper
# that asks whether the program answers, the clipboard reader.
set -euo pipefail
program=$(realpath "$1")
reader=$(realpath "$2")
window_ping=$(realpath "$3")
clipboard_reader=$(realpath "$4")
source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/x-program.sh"
check=check-long-texts

# The words given again and again, as many characters as asked for.
words() {
  local text=""
  while ((${#text} < $1)); do text+="$2 "; done
  echo "${text:0:$1}"
}
comment=$(words 300 "Ein Rezept von Tante Gerda aus dem Schwarzwald")
step_text=$(words 433 "Die Zwiebeln fein hacken und langsam glasig werden lassen")
# Long texts go quicker than a person types, with the same path through the server.
type_long() { xdotool type --delay 12 "$1"; sleep 0.5; }
# What the focused field shows, copied as a person copies it; the copy before
# is $copied, which the new one replaces once the program has answered.
copied=""
copy_field() {
  local text
  xdotool key --delay 60 ctrl+Home ctrl+shift+End ctrl+c
  for _ in $(seq 300); do
    text=$("$clipboard_reader" 2>/dev/null || true)
    if [[ -n "$text" && "$text" != "$copied" ]]; then
      copied=$text
      return 0
    fi
    sleep 0.1
  done
  fail "nothing new was copied"
}
# Gives window $1 the keyboard, as a click on its title bar does.
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }

start_x_server
start_window_manager
home="$root/home"
mkdir -p "$home" "$root/machine"
run_program
step="first start"
wait_window '^Kulinaro - '
main=$window
wait_gone '^Info$'
activate "$main"
wait_focus '^Kulinaro - '

new_recipe_in_new_database
xdotool type --delay 40 "Zwiebelkuchen"
sleep 0.3

step="the comment"
keys alt+o
type_long "$comment"
copy_field
shown_comment=$copied
[[ "$shown_comment" == "${comment:0:255}" ]] || fail "the comment shows ${#shown_comment} characters: $shown_comment"

step="the step"
choose_by_keys "$editor" a Return
type_long "$step_text"
copy_field
shown_step=$copied
[[ "$shown_step" == "${step_text:0:255}" ]] || fail "the step shows ${#shown_step} characters: $shown_step"
keys Return

step="saving the recipe"
keys ctrl+s
for _ in $(seq 120); do xdotool search --onlyvisible --name '^Rezept hinzufügen$' >/dev/null 2>&1 || break; sleep 0.25; done
activate "$main"
wait_focus '^Kulinaro - \[unbenannt\] \*$'

step="saving the database"
database="$home/Kuchen.rez"
keys ctrl+s
wait_focus '^Rezeptdatei speichern$'
xdotool type --delay 40 "$database"
keys Return
wait_window '^Kulinaro - Kuchen.rez$'
activate "$main"
wait_focus '^Kulinaro - Kuchen.rez$'

step="quitting"
keys ctrl+q
wait_exit
! grep -q -E 'ERROR: AddressSanitizer|runtime error:' "$root/program.log" || fail "the sanitizer reported"

step="reading the file"
expected="Rezept: Zwiebelkuchen
Kommentar: $shown_comment
Schritt: $shown_step"
read_back=$("$reader" "$database") || fail "the reader could not read $database"
[[ "$read_back" == "$expected" ]] || fail "the file holds:
$read_back
expected:
$expected"
echo "a comment of 300 and a step of 433 typed characters stored as the 255 their fields showed"
