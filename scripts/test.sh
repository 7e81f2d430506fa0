#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test on
# the program g++ builds, then the fuzz targets, which clang builds. Ends with the time each
# phase took and one closing line over all tests.
set -euo pipefail
cd "$(dirname "$0")/.."

phases=()
cache_hits=0
cache_misses=0
phase=""
phase_start=0
begin() {
  phase=$1
  phase_start=$SECONDS
}
finish() {
  phases+=("$(printf '%-15s %4d:%02d' "$phase" $(((SECONDS - phase_start) / 60)) $(((SECONDS - phase_start) % 60)))")
  phase=""
}
report_times() {
  trap - EXIT
  [[ -n "$phase" ]] && finish && phases[-1]+="  (stopped)"
  echo
  echo "Phase times (min:s):"
  printf '  %s\n' "${phases[@]}"
  printf '  %-15s %4d:%02d\n' "whole run" $((SECONDS / 60)) $((SECONDS % 60))
  if ((cache_hits + cache_misses > 0)); then
    printf '  ccache: %d of %d compilations from the cache (%d%%)\n' "$cache_hits" \
      $((cache_hits + cache_misses)) $((100 * cache_hits / (cache_hits + cache_misses)))
  fi
}
trap report_times EXIT

begin "package check"
scripts/install-deps.sh
finish

jobs=$(nproc)
# The suite runs on the program the user gets: g++ builds it, as it builds
# scripts/run.sh's program, the install and the package. libFuzzer needs clang,
# so a second tree builds the fuzz targets and the lower layers they read with.
build=build/test
fuzz_build=build/fuzz
# The benchmarks are built, not run, so that a change that breaks them shows.
options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DKULINARO_SANITIZE=ON -DCMAKE_CXX_COMPILER=g++ -DKULINARO_BENCH=ON)
fuzz_options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DKULINARO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
              -DKULINARO_TESTS=OFF -DKULINARO_FUZZ=ON)
fuzzing=false
command -v clang++ >/dev/null && fuzzing=true
begin "configure"
cmake -S . -B "$build" "${options[@]}"
if $fuzzing; then
  cmake -S . -B "$fuzz_build" "${fuzz_options[@]}"
fi
finish

# ccache's counters before and after the build give this build's hit rate.
cache_counts() {
  command -v ccache >/dev/null || return 0
  ccache --print-stats | awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ {hits += $2}
                              $1 == "cache_miss" {misses += $2}
                              END {print hits + 0, misses + 0}'
}
read -r hits_before misses_before _ <<<"$(cache_counts) 0 0"
begin "build"
cmake --build "$build" --parallel "$jobs"
finish
if $fuzzing; then
  begin "fuzz build"
  cmake --build "$fuzz_build" --target kulinaro_fuzz --parallel "$jobs"
  finish
fi
read -r hits_after misses_after _ <<<"$(cache_counts) 0 0"
cache_hits=$((hits_after - hits_before))
cache_misses=$((misses_after - misses_before))

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# The leak checker of clang 14 crashes on the dynamic thread-local storage that
# Qt's plugins bring with this C library; it leaves thread-local storage out.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
root=$PWD
# Both phases run even when the first fails; the closing line counts them together.
passed=0
failed=0
run_tests() {
  local log
  log=$(mktemp)
  local tree=$1
  shift
  ctest --test-dir "$root/$tree" --output-on-failure --test-output-truncation middle --parallel "$jobs" \
    --timeout 900 "$@" \
    | tee "$log" || true
  local counts
  counts=$(sed -nE 's/.* tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log" | tail -1)
  if [[ -z "$counts" ]]; then
    # without a closing line ctest broke off, unless there was nothing to run
    grep -q 'No tests were found' "$log" || failed=$((failed + 1))
    rm -f "$log"
    return
  fi
  rm -f "$log"
  local phase_failed phase_total
  read -r phase_failed phase_total <<<"$counts"
  passed=$((passed + phase_total - phase_failed))
  failed=$((failed + phase_failed))
}

begin "unit tests"
run_tests "$build" --label-exclude fuzz
finish
if $fuzzing; then
  begin "fuzz targets"
  run_tests "$fuzz_build" --label-regex fuzz
  finish
fi
if [[ ! -d ../shared/corpus ]]; then
  echo "No ../shared/corpus beside the checkout: the tests of other programs' exchange files were skipped."
fi

report_times
total=$((passed + failed))
echo
if ((total > 0)); then
  echo "$((100 * passed / total))% tests passed, $failed tests failed out of $total"
fi
((failed == 0 && total > 0))
