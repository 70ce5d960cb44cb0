#!/usr/bin/env bash
# Sets up and runs Quibblo's main job: the assistant playing the game.
#
#   ./run.sh                 on an X11 desktop: opens the bundled demo game and
#                            lets the assistant play it (Ctrl+C stops it);
#                            without a display: analyses the sample board
#   ./run.sh --hint [...]    shows hints for the game already on screen
#   ./run.sh --play [...]    plays the game already on screen
# Options after --hint or --play go to quibblo-play (--seconds N, --speed MS).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
cmake --preset release -DQUIBBLO_WERROR=OFF >/dev/null
tools=build/release/tools

build() {
  cmake --build --preset release -j "$(nproc)" --target "$@" >/dev/null
}

display_answers() {
  [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1
}

if [[ $# -gt 0 ]]; then
  build quibblo-play
  exec "$tools/quibblo-play" "$@"
fi

if ! display_answers; then
  build quibblo-board
  echo "No X display: showing the board tool on tools/samples/sample.board instead."
  echo "Move 0-2 on the sample board, simulated:"
  "$tools/quibblo-board" simulate --move 0-2 tools/samples/sample.board
  exit 0
fi

build quibblo-sim quibblo-play
"$tools/quibblo-sim" --seed "${QUIBBLO_SEED:-1}" > /dev/null &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
echo "The demo game is open; the assistant plays it. Close the game window or press Ctrl+C to stop."
"$tools/quibblo-play" --play --speed 400 &
assistant=$!
trap 'kill -TERM "$assistant" 2>/dev/null || true; wait "$assistant" 2>/dev/null || true; kill "$game" 2>/dev/null || true' EXIT INT TERM
wait "$game" || true
