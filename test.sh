#!/usr/bin/env bash
# Sets up a fresh machine (packages, build) and passes the whole test suite twice: a normal
# build, then an AddressSanitizer + UndefinedBehaviorSanitizer build, whose fuzz targets
# also run for a short, bounded time on their seed corpora.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Symbolized sanitizer reports (clang's symbolizer carries its version in its name).
for s in /usr/bin/llvm-symbolizer /usr/bin/llvm-symbolizer-14 /usr/lib/llvm-14/bin/llvm-symbolizer; do
  if [ -x "$s" ]; then export ASAN_SYMBOLIZER_PATH="$s"; break; fi
done

echo "== normal build"
scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build (ASan + UBSan)"
scripts/setup.sh --asan
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets, briefly"
scripts/fuzz.sh 20
