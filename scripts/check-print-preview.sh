#!/usr/bin/env bash
# The print preview is what is printed, on a real X server whose window manager
# frames the windows (openbox), with keys and clicks only (xdotool). A recipe of
# the sample gets a picture of one colour in its editor ("Bild > Hinzufügen..");
# then "Rezept > Drucken.." opens four times, and each time "Rezeptbild" in the
# "Daten" list changes: ticked and closed by Enter, unticked and closed by a
# click elsewhere, ticked so, unticked by Enter. The preview must show the
# picture once ticked and none once unticked (its colour's pixels on the
# screen), and the PDF printed from it ("PDF-Datei") must hold a picture iff
# the preview does (pdfimages). Every wait is on a condition, bounded for a
# loaded machine (a minute).
# Arguments: the kulinaro program, the folder of the built sample database, the
# counter of a colour's pixels in a window.
set -euo pipefail
program=$(realpath "$1")
sample=$(realpath "$2")
colour_counter=$(realpath "$3")
scripts=$(dirname "$(realpath "$0")")
source "$scripts/x-session.sh"
source "$scripts/x-program.sh"
check=check-print-preview

dialog_title='^Rezept drucken$'
# The picture: 280 x 210 pixels of a colour no window of the program shows;
# a window shows it once a good part of them shows, as the editor's smaller box does.
colour=c81e96
shown_least=10000

# Gives window $1 the keyboard, as a click on its title bar does; $2 is its title.
activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  wait_focus "$2"
}
# Waits until window $1 stands where the window manager puts it: clicks into a
# window still being placed land beside their mark.
wait_settled() {
  local before="" now
  for _ in $(seq 240); do
    now=$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height|Map State' || true)
    [[ "$now" == *IsViewable* && "$now" == "$before" ]] && return 0
    before=$now
    sleep 0.25
  done
  fail "\"$(xdotool getwindowname "$1" 2>/dev/null || true)\" did not settle"
}
# A new window: shown, placed and with the keyboard.
wait_dialog() {
  wait_window "$1"
  wait_settled "$window"
  wait_focus "$1"
}
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# An open drop-down list: a window of the program without a frame of the
# window manager, at least $1 pixels high (the "Daten" list is higher than a tip).
list_shown() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^kulinaro$' 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null |
      awk -v least="$1" '/Override Redirect State: yes/ {free = 1} /Height:/ {high = $2 >= least}
        END {exit !(free && high)}' && return 0
  done
  return 1
}
# Waits until a list at least $2 pixels high is "shown" or "gone" ($1).
wait_list() {
  for _ in $(seq 240); do
    if list_shown "$2"; then [[ $1 == shown ]] && return 0; else [[ $1 == gone ]] && return 0; fi
    sleep 0.25
  done
  fail "the list is not $1"
}

# Waits until window $1 shows the picture ("shown") or none ("none") on two
# reads in a row: a view refreshes when it likes, and may be blank a moment.
pixels=0
wait_picture() {
  local window=$1 wanted=$2 matched=0
  for _ in $(seq 240); do
    pixels=$("$colour_counter" "$window" "$colour") || fail "the pixels of the window could not be read"
    if { [[ $wanted == shown ]] && ((pixels >= shown_least)); } || { [[ $wanted == none ]] && ((pixels == 0)); }; then
      matched=$((matched + 1))
      ((matched < 2)) || return 0
    else
      matched=0
    fi
    sleep 0.25
  done
  fail "the picture is not $wanted: $pixels pixels of it"
}

start_x_server
start_window_manager
prepare_sample "$sample"
picture="$root/bild.png"
python3 - "$picture" "$colour" <<'EOF'
import struct, sys, zlib
width, height, colour = 280, 210, bytes.fromhex(sys.argv[2])
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\0' + colour * width for _ in range(height))
with open(sys.argv[1], 'wb') as png:
    png.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
              + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
EOF
run_program "${sample_files[0]}"

step="first start"
wait_window '^Kulinaro - Beispiel.rez$'
main=$window
main_title='^Kulinaro - Beispiel.rez'
wait_gone '^Info$'
wait_settled "$main"
activate "$main" "$main_title"

step="choosing the recipe"
# The first recipe of the first group's first kind: a click on the group's row
# in the recipe list, then the keys that open the group and the kind.
click_in "$main" 380 76
keys Right Down Right Down

step="adding the picture"
keys F2
wait_dialog '^Rezept bearbeiten$'
editor=$window
keys alt+i Return
wait_dialog '^Bild laden$'
xdotool key ctrl+a type --delay 30 "$picture"
keys Return
wait_gone '^Bild laden$'
wait_picture "$editor" shown
keys ctrl+s
wait_gone '^Rezept bearbeiten$'

cases=0
# Each case changes what the case before left.
for entry in ticked:Enter unticked:click ticked:click unticked:Enter; do
  IFS=: read -r change closing <<<"$entry"
  step="\"Rezeptbild\" $change, the list closed by $closing"
  before=shown after=none
  [[ $change == ticked ]] && before=none after=shown
  activate "$main" "$main_title"
  keys alt+r d
  wait_dialog "$dialog_title"
  dialog=$window
  wait_picture "$dialog" "$before"
  # The summary of "Daten" opens the list; its third entry is "Rezeptbild".
  click_in "$dialog" 100 40
  wait_list shown 100
  keys Home Down Down space
  if [[ $closing == Enter ]]; then
    keys Return
  else
    # Low in the preview, far below the list.
    height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
    click_in "$dialog" 400 $((height - 70))
  fi
  wait_list gone 100
  wait_picture "$dialog" "$after"
  shown_pixels=$pixels

  # OK; the printer "PDF-Datei", the last of the list, and the file to print into.
  keys alt+o
  wait_dialog '^Drucken$'
  click_in "$window" 231 19
  wait_list shown 10
  keys End Return
  wait_list gone 10
  keys alt+o
  wait_dialog '^In PDF-Datei drucken$'
  pdf="$root/rezept-$cases.pdf"
  xdotool key ctrl+a type --delay 30 "$pdf"
  keys Return
  wait_gone '^In PDF-Datei drucken$'
  wait_gone '^Drucken$'
  # The printout is written once its last line, the end mark, is.
  for _ in $(seq 240); do
    [[ "$(tail -c 8 "$pdf" 2>/dev/null || true)" == *%%EOF* ]] && break
    sleep 0.25
  done
  [[ "$(tail -c 8 "$pdf" 2>/dev/null || true)" == *%%EOF* ]] || fail "no PDF was printed"
  listed=$(pdfimages -list "$pdf") || fail "pdfimages could not read the PDF"
  # A head of two lines, then a line a picture.
  printed=$(($(wc -l <<<"$listed") - 2))
  if [[ $after == shown ]]; then
    ((printed > 0)) || fail "the preview showed the picture ($shown_pixels pixels), the PDF holds none"
  else
    ((printed == 0)) || fail "the preview showed no picture, the PDF holds $printed:
$listed"
  fi
  cases=$((cases + 1))
done

step="quitting"
activate "$main" "$main_title"
xdotool key ctrl+q
# The picture changed the database: saving it is declined.
for _ in $(seq 240); do
  kill -0 "$program_pid" 2>/dev/null || break
  if xdotool search --onlyvisible --name '^Rückfrage$' >/dev/null 2>&1; then
    wait_focus '^Rückfrage$'
    xdotool key n
    sleep 0.5
  fi
  sleep 0.25
done
wait_exit
! grep -q -E 'ERROR: AddressSanitizer|runtime error:' "$root/program.log" || fail "the sanitizer reported"
echo "$cases times \"Rezeptbild\" changed in the print dialog: the preview and the PDF held the picture or neither did"
