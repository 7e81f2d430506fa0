#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test,
# the fuzz targets among them when clang is present.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
build=build/test
options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DKULINARO_SANITIZE=ON)
if command -v clang++ >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER=clang++ -DKULINARO_FUZZ=ON)
fi
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# The leak checker of clang 14 crashes on the dynamic thread-local storage that
# Qt's plugins bring with this C library; it leaves thread-local storage out.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900
