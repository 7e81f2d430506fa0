#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. While the per-user
# settings name no existing recipe database, the sample database (copied once to
# "Beispiel/" in the per-user folder with its plan, list, calendar, log and tips)
# is opened.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKULINARO_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

user_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Tarvos/Kulinaro"
sample=$(scripts/prepare-sample.sh "$build/sample")
remembered=""
if [ -f "$user_folder/Kulinaro.ini" ]; then
  remembered=$(grep -m1 '^Current_FileName=' "$user_folder/Kulinaro.ini" | cut -d= -f2- | tr -d '\r' || true)
fi
if [ $# -eq 0 ] && { [ -z "$remembered" ] || [ ! -f "$remembered" ]; }; then
  set -- "$sample"
fi
exec "$build/app/main/kulinaro" "$@"
