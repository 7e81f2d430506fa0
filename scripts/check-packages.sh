#!/usr/bin/env bash
# Checks the package list against what the start and the test command install:
# every package says what needs it, scripts/run.sh installs every package that
# building or running needs and none that only the tests or the packaging need,
# and scripts/test.sh installs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "check-packages: $*" >&2
  exit 1
}

# The needs a script hands install-deps.sh, as it hands them.
needs_of() {
  local line
  line=$(grep -m1 -E '^\s*scripts/install-deps\.sh' "$1") || fail "$1 does not call scripts/install-deps.sh"
  read -r _ needs <<<"$line"
  echo "${needs:-}"
}

declare -A marks_of
while read -r package marks; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  [[ -n "$marks" ]] || fail "$package does not say what needs it"
  for mark in $marks; do
    [[ " build run test package " == *" $mark "* ]] || fail "$package: unknown need \"$mark\""
  done
  marks_of[$package]=" $marks "
done <scripts/debian-packages.txt

# shellcheck disable=SC2046
mapfile -t started < <(scripts/install-deps.sh --list $(needs_of scripts/run.sh))
declare -A starts
for package in "${started[@]}"; do
  starts[$package]=1
  marks=${marks_of[$package]}
  [[ "$marks" == *" build "* || "$marks" == *" run "* ]] || fail "scripts/run.sh installs $package, which only the tests or the packaging need"
done
for package in "${!marks_of[@]}"; do
  marks=${marks_of[$package]}
  if [[ "$marks" == *" build "* || "$marks" == *" run "* ]]; then
    [[ -n "${starts[$package]:-}" ]] || fail "scripts/run.sh does not install $package, which building or running needs"
  fi
done

[[ -z "$(needs_of scripts/test.sh)" ]] || fail "scripts/test.sh installs only some packages"
echo "scripts/run.sh installs ${#started[@]} of ${#marks_of[@]} packages; scripts/test.sh all"
