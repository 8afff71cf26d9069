#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for SECONDS (default 20) each on a copy of
# its seed corpus (fuzz/corpus/NAME, when there is one). Longer runs: scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
shopt -s nullglob
ran=0
for bin in build-asan/bin/fuzz_*; do
  name=$(basename "$bin")
  name=${name#fuzz_}
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "fuzz $name: ${seconds}s"
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
    tail -n 40 "$work.log"
    echo "fuzz $name: FAILED"
    exit 1
  }
  rm -rf "$work" "$work.log"
  ran=$((ran + 1))
done
echo "fuzz: $ran target(s) ran clean"
