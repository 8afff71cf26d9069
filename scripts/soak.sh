#!/usr/bin/env bash
# Long soaks (after ./test.sh, which builds both programs):
#   scripts/soak.sh monkey [PIECES] [EVENTS] [FIRST_SEED]
#       PIECES runs of the monkey under the sanitizer build, EVENTS events each (defaults
#       20 and 50000: a million events), seeds FIRST_SEED (default 1) upwards. Each piece
#       is its own process on its own data folder; the first failure stops the soak with
#       the piece's seed, event and replay script (shots/monkey-seedS.txt).
#   scripts/soak.sh kills [N]
#       the SIGKILL test of the store with N kills (default 2000) in the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

case "${1:-}" in
  monkey)
    pieces=${2:-20}
    events=${3:-50000}
    seed=${4:-1}
    program=build-asan/bin/tunelore
    [ -x "$program" ] || { echo "soak: $program is missing; run ./test.sh first"; exit 1; }
    log=$(mktemp)
    for ((i = 0; i < pieces; i++)); do
      s=$((seed + i))
      data=$(mktemp -d)
      echo "soak: piece $((i + 1))/$pieces, seed $s, $events events"
      if ! "$program" --monkey "$events" --seed "$s" --data "$data" 2>"$log" | grep '^monkey:'; then
        grep -v '^D/main' "$log" | tail -n 40
        echo "soak: seed $s FAILED (its events: shots/monkey-seed$s.txt)"
        rm -rf "$data" "$log"
        exit 1
      fi
      rm -rf "$data"
    done
    rm -f "$log"
    echo "soak: $((pieces * events)) events clean"
    ;;
  kills)
    TUNELORE_KILLS=${2:-2000} build/bin/tunelore_tests --gtest_filter='KillDuringWrites.*'
    ;;
  *)
    sed -n '2,10p' "$0"
    exit 2
    ;;
esac
