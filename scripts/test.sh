#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a plain build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages

run_suite() {
  local dir="$1"
  # One X server for the windowed tests of the whole run.
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 300
}

echo "== plain build"
build "$ROOT/build"
run_suite "$ROOT/build"

echo "== sanitized build"
build "$ROOT/build-sanitize" -DVORLA_SANITIZE=ON -DVORLA_BUILD_PROGRAMS=OFF
UBSAN_OPTIONS=print_stacktrace=1 run_suite "$ROOT/build-sanitize"
