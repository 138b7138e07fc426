#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs a campaign:
#
#   scripts/fuzz.sh [target|all] [seconds] [parallel]
#
# target: lexer, interpreter, bank, decoder, document, handover or store (default:
# all); seconds: the time each target runs (default 60); parallel: how many
# targets run at the same time (default 1, one after the other). Each
# target grows its corpus in build-fuzz/corpus/<target>, seeded from
# fuzz/corpus and the tests' fixtures; an input that fails is written to
# build-fuzz/findings/<target>/ and ends the script with an error.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

TARGETS=(lexer interpreter bank decoder document handover store)
WANTED="${1:-all}"
SECONDS_EACH="${2:-60}"
PARALLEL="${3:-1}"
DIR="$ROOT/build-fuzz"

if [ "$WANTED" = all ]; then
  selected=("${TARGETS[@]}")
elif [[ " ${TARGETS[*]} " == *" $WANTED "* ]]; then
  selected=("$WANTED")
else
  echo "unknown target $WANTED; one of: ${TARGETS[*]} all" >&2
  exit 2
fi

install_packages
CC=clang CXX=clang++ configure "$DIR" -DVORLA_BUILD_FUZZ=ON -DVORLA_BUILD_PROGRAMS=OFF
cmake --build "$DIR" -j "$JOBS" --target "${selected[@]/#/fuzz_}"

# seed TARGET FOLDER...: copies the seed files of the folders into the corpus.
seed() {
  local corpus="$DIR/corpus/$1"
  shift
  mkdir -p "$corpus"
  for folder in "$@"; do
    cp -n "$folder"/* "$corpus"/
  done
}

run() {
  local name="$1"
  local findings="$DIR/findings/$name"
  mkdir -p "$findings"
  local options=(-max_total_time="$SECONDS_EACH" -print_final_stats=1
                 -artifact_prefix="$findings/")
  case "$name" in
    lexer)
      seed lexer "$ROOT/fuzz/corpus/lexer" "$ROOT/fuzz/corpus/document"
      options+=(-dict="$ROOT/fuzz/control.dict" -timeout=10) ;;
    interpreter)
      seed interpreter "$ROOT/fuzz/corpus/interpreter"
      options+=(-dict="$ROOT/fuzz/control.dict" -timeout=10) ;;
    bank)
      seed bank "$ROOT/fuzz/corpus/bank" "$ROOT/tests/bank/data"
      options+=(-dict="$ROOT/fuzz/bank.dict" -timeout=10) ;;
    decoder)
      seed decoder "$ROOT/fuzz/corpus/decoder"
      options+=(-timeout=10) ;;
    handover)
      seed handover "$ROOT/fuzz/corpus/handover"
      options+=(-timeout=10) ;;
    store)
      seed store "$ROOT/fuzz/corpus/store"
      options+=(-dict="$ROOT/fuzz/store.dict" -timeout=10) ;;
    document)
      seed document "$ROOT/fuzz/corpus/document"
      # One panel per input; a master panel of 10000 sliders takes a while.
      options+=(-dict="$ROOT/fuzz/control.dict" -timeout=120 -rss_limit_mb=4096) ;;
  esac
  echo "== fuzz_$name for ${SECONDS_EACH}s"
  if [ "$name" = document ]; then
    # The toolkit's own allocations would be reported as leaks.
    ASAN_OPTIONS=detect_leaks=0 with_display "$DIR/bin/fuzz_$name" "${options[@]}" \
      "$DIR/corpus/$name"
  else
    "$DIR/bin/fuzz_$name" "${options[@]}" "$DIR/corpus/$name"
  fi
}

if [ "$PARALLEL" -le 1 ]; then
  for name in "${selected[@]}"; do
    run "$name"
  done
  exit 0
fi

# Several targets at a time, each into its own log, shown when all have ended.
mkdir -p "$DIR/logs"
failed=0
running=0
for name in "${selected[@]}"; do
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run "$name" >"$DIR/logs/$name.log" 2>&1 &
  running=$((running + 1))
done
for _ in $(seq "$running"); do
  wait -n || failed=1
done
for name in "${selected[@]}"; do
  cat "$DIR/logs/$name.log"
done
exit "$failed"
