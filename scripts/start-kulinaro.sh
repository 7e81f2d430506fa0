#!/usr/bin/env bash
# Starts the program (path $1) with the files given after the sample folder ($2).
# While no file is given and the per-user settings name no existing recipe
# database, the sample (copied once to "Beispiel/" in the per-user folder with
# its plan, list, calendar, log and tips) is opened with its plan and list.
# scripts/run.sh starts the built program through it, the desktop entry the
# installed one.
set -euo pipefail
program="$1"
built_sample="$2"
shift 2

user_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Tarvos/Kulinaro"
remembered=""
if [ -f "$user_folder/Kulinaro.ini" ]; then
  remembered=$(grep -m1 '^Current_FileName=' "$user_folder/Kulinaro.ini" | cut -d= -f2- | tr -d '\r' || true)
fi
if [ $# -eq 0 ] && { [ -z "$remembered" ] || [ ! -f "$remembered" ]; }; then
  mapfile -t sample < <("$(dirname "$0")/prepare-sample.sh" "$built_sample")
  set -- "${sample[@]}"
fi
exec "$program" "$@"
