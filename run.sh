#!/usr/bin/env bash
# Sets up a fresh machine (packages, build) and runs the game: in a window where there is a
# display (X, Wayland or Xvfb; the mouse is the finger, Escape or Backspace the back key, F12
# writes a picture of the window to shots/), else headless, writing screenshots of the
# loading scene and the main menu to shots/. Either way it says which it did. Extra
# arguments go to the program (see build/bin/tunelore --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/bin/tunelore --has-window 2>/dev/null; then
  echo "run: opening the game in a window"
  exec build/bin/tunelore "$@"
fi
echo "run: no display; running headless, screenshots in shots/"
build/bin/tunelore --headless --shots shots "$@"
ls shots/*.png
