#!/usr/bin/env bash
# The first start with the sample database: copies the built sample (folder $1)
# to "Beispiel/" in the per-user folder, puts its recipe log where the program
# looks for the log of that database, and, while there is no settings file yet,
# lets the meal plan, shopping list, diet calendar and tips open the sample's
# files. Prints what the program is started with on the sample, one a line: the
# database, its meal plan and its shopping list.
set -euo pipefail
built="$1"
user_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Tarvos/Kulinaro"
sample_folder="$user_folder/Beispiel"
if [ ! -d "$sample_folder" ]; then
  mkdir -p "$sample_folder"
  cp "$built"/Beispiel.* "$sample_folder/"
  # A database's log lies in the per-user folder, named after the database's
  # full path without the characters a file name cannot hold.
  log_name=$(printf '%s' "$sample_folder/Beispiel.log" | tr -d '"*/:<>?\\|')
  cp "$sample_folder/Beispiel.log" "$user_folder/$log_name"
  if [ ! -f "$user_folder/Kulinaro.ini" ]; then
    printf '; NoTitle\r\n; encoding=UTF-8\r\n\r\n[Settings]\r\nMenulist_FileName=%s\r\nShoppinglist_FileName=%s\r\nDietlist_FileName=%s\r\nTippsTricks_FileName=%s\r\n' \
      "$sample_folder/Beispiel.men" "$sample_folder/Beispiel.shp" "$sample_folder/Beispiel.dlf" \
      "$sample_folder/Beispiel.tip" >"$user_folder/Kulinaro.ini"
  fi
fi
printf '%s\n' "$sample_folder/Beispiel.rez" "$sample_folder/Beispiel.men" "$sample_folder/Beispiel.shp"
