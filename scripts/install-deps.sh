#!/usr/bin/env bash
# Installs the Debian packages of scripts/debian-packages.txt that are missing.
# With needs named (build, run, test, package) only the packages one of them
# needs; without, all. --list prints those packages instead of installing them.
set -euo pipefail
cd "$(dirname "$0")/.."

list=false
if [[ "${1:-}" == "--list" ]]; then
  list=true
  shift
fi
needs=" $* "
wanted=()
while read -r package marks; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  for mark in $marks; do
    if [[ "$needs" == "  " || "$needs" == *" $mark "* ]]; then
      wanted+=("$package")
      break
    fi
  done
done <scripts/debian-packages.txt
if $list; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

