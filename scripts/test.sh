#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a plain build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages

# Runs a command with a private X server for the windowed tests. The server
# picks a free display itself, so parallel runs on one machine never collide.
with_display() {
  local tmp pid rc=0
  tmp="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$tmp/display" ]; then
    cat "$tmp/log" >&2
    kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$tmp/display")" "$@" || rc=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$tmp"
  return "$rc"
}

run_suite() {
  with_display ctest --test-dir "$1" --output-on-failure -j "$JOBS" --timeout 300
}

echo "== plain build"
build "$ROOT/build"
run_suite "$ROOT/build"

echo "== sanitized build"
build "$ROOT/build-sanitize" -DVORLA_SANITIZE=ON -DVORLA_BUILD_PROGRAMS=OFF
UBSAN_OPTIONS=print_stacktrace=1 run_suite "$ROOT/build-sanitize"
