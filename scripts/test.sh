#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a plain build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz
# target for a few seconds over its corpus.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages

run_suite() {
  with_display ctest --test-dir "$1" --output-on-failure -j "$JOBS" --timeout 300
}

echo "== plain build"
build "$ROOT/build"
run_suite "$ROOT/build"

echo "== sanitized build"
build "$ROOT/build-sanitize" -DVORLA_SANITIZE=ON -DVORLA_BUILD_PROGRAMS=OFF
UBSAN_OPTIONS=print_stacktrace=1 run_suite "$ROOT/build-sanitize"

echo "== fuzz targets over their corpora"
# Half the cores at a time: each target keeps one core to itself.
bash "$ROOT/scripts/fuzz.sh" all 10 "$(( JOBS > 3 ? JOBS / 2 : 1 ))"
