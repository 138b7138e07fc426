#!/usr/bin/env bash
# Installs what is missing, builds, and starts the programs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build "$ROOT/build"

pids=()
for program in vorlaServer vorlaControl; do
  if [ -x "$ROOT/build/bin/$program" ]; then
    "$ROOT/build/bin/$program" "$@" &
    pids+=($!)
  fi
done
if [ "${#pids[@]}" -eq 0 ]; then
  echo "No program has been built yet." >&2
  exit 1
fi
wait "${pids[@]}"
