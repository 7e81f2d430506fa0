#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. While the per-user
# settings name no existing recipe database, the sample database (copied once to
# "Beispiel/" in the per-user folder with its plan, list, calendar, log and tips)
# is opened with its meal plan and shopping list.
# KULINARO_BUILD_TYPE=RelWithDebInfo (or Debug) builds with debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
build_type="${KULINARO_BUILD_TYPE:-Release}"
if [ ! -x "$build/app/main/kulinaro" ]; then
  # Measured without a compiler cache: about 100 s on 8 cores, 620 s on 2.
  cores=$(nproc)
  minutes=$(( (20 + cores - 1) / cores ))
  [ "$minutes" -lt 2 ] && minutes=2
  echo "Kulinaro wird zum ersten Mal gebaut: nur das Programm und die Beispieldatenbank."
  echo "Das dauert mit $cores Kernen etwa $minutes Minuten; spätere Starts bauen nur, was sich geändert hat."
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DKULINARO_TESTS=OFF >/dev/null
cmake --build "$build" --target kulinaro kulinaro_sample --parallel "$(nproc)"

exec scripts/start-kulinaro.sh "$build/app/main/kulinaro" "$build/sample" "$@"
