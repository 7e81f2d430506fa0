#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. While the per-user
# settings name no existing recipe database, the sample database (copied once to
# "Beispiel/" in the per-user folder with its plan, list, calendar, log and tips)
# is opened with its meal plan and shopping list.
# KULINARO_BUILD_TYPE=RelWithDebInfo (or Debug) builds with debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
build_type="${KULINARO_BUILD_TYPE:-Release}"
program="$build/app/main/kulinaro"
# A later start checks nothing that did not change: the packages only after
# the package list or the installed packages changed, the build only after a
# file of the checkout did, so the window opens at once.
packages_checked="$build/.packages-checked"
built="$build/.built"

if [[ ! -f "$packages_checked" || scripts/debian-packages.txt -nt "$packages_checked"
      || /var/lib/dpkg/status -nt "$packages_checked" ]]; then
  scripts/install-deps.sh build run
  mkdir -p "$build"
  touch "$packages_checked"
fi

changed() {
  [[ -x "$program" && -f "$built" && "$(cat "$built")" == "$build_type" ]] || return 0
  [[ -n "$(find . \( -path ./build -o -path ./.git \) -prune -o -newer "$built" -print -quit)" ]]
}

if changed; then
  if [ ! -x "$program" ]; then
    # Measured without a compiler cache: about 100 s on 8 cores, 620 s on 2.
    cores=$(nproc)
    minutes=$(( (20 + cores - 1) / cores ))
    [ "$minutes" -lt 2 ] && minutes=2
    echo "Kulinaro wird zum ersten Mal gebaut: nur das Programm und die Beispieldatenbank."
    echo "Das dauert mit $cores Kernen etwa $minutes Minuten; spätere Starts bauen nur, was sich geändert hat."
  fi
  # Ninja re-runs CMake by itself when a build file changed; configure only
  # a new folder or another build type.
  if [[ ! -f "$build/build.ninja" ]] \
     || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$build_type" "$build/CMakeCache.txt"; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DKULINARO_TESTS=OFF >/dev/null
  fi
  # The mark takes the time the build began, so a file saved meanwhile counts as changed.
  rm -f "$built"
  echo "$build_type" >"$build/.building"
  cmake --build "$build" --target kulinaro kulinaro_sample --parallel "$(nproc)"
  mv "$build/.building" "$built"
fi

exec scripts/start-kulinaro.sh "$program" "$build/sample" "$@"
