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

exec scripts/start-kulinaro.sh "$build/app/main/kulinaro" "$build/sample" "$@"
