#!/usr/bin/env bash
# Installs every Debian package the project needs (only those missing), then configures
# and builds. Idempotent and non-interactive.
#   scripts/setup.sh            normal build in build/
#   scripts/setup.sh --asan     clang ASan + UBSan build (with fuzz targets) in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

mode=normal
[ "${1:-}" = "--asan" ] && mode=asan

missing=()
while read -r pkg; do
  case "$pkg" in ''|\#*) continue ;; esac
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < scripts/packages.txt

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
if [ "$mode" = asan ]; then
  # The build may run the content tool built with the sanitizers (its leak report is filtered).
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
  # The normal build's program, where there is one, generates the content pack much faster.
  tool=""
  [ -x build/bin/tunelore ] && tool="$PWD/build/bin/tunelore"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTUNELORE_SANITIZE=ON \
    -DTUNELORE_CONTENT_TOOL="$tool" >/dev/null
  cmake --build build-asan -j "$jobs"
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$jobs"
fi
