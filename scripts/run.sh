#!/usr/bin/env bash
# Installs what is missing, builds, and starts the programs: vorlaServer and
# vorlaControl with the documents given as arguments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build "$ROOT/build"

# The documents given to this script go to vorlaControl.
pids=()
if [ -x "$ROOT/build/bin/vorlaServer" ]; then
  "$ROOT/build/bin/vorlaServer" &
  pids+=($!)
fi
if [ -x "$ROOT/build/bin/vorlaControl" ]; then
  "$ROOT/build/bin/vorlaControl" "$@" &
  pids+=($!)
fi
if [ "${#pids[@]}" -eq 0 ]; then
  echo "No program has been built yet." >&2
  exit 1
fi
wait "${pids[@]}"
