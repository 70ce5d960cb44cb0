#!/usr/bin/env bash
# Sets up and runs Quibblo's main job: the assistant playing the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

usage() {
  cat <<'TEXT'
usage: ./run.sh [--hint | --play] [quibblo-play options]

Installs what is missing (Debian packages, through apt-get), builds Quibblo in
build/app and runs it:
  ./run.sh                 on an X11 desktop: opens the bundled demo game and
                           lets the assistant play it (close the game window
                           or press Ctrl+C to stop); without a display:
                           analyses the sample board tools/samples/sample.board
  ./run.sh --hint [...]    shows hints for a game already on the screen
  ./run.sh --play [...]    plays a game already on the screen
  ./run.sh --browser [...] serves the demo game as a web page on 127.0.0.1,
                           opens it in the default browser and plays it there
                           (./run.sh --browser --help lists its options)
  ./run.sh --help          this text
Options after --hint or --play go to quibblo-play (--seconds N, --minutes N,
--speed MS); ./run.sh --play --help lists them.
TEXT
}

if [[ "${1:-}" == "--help" || "${1:-}" == "-h" ]]; then
  usage
  exit 0
fi
if [[ "${1:-}" == "--browser" ]]; then
  exec bash scripts/run-browser.sh "${@:2}"
fi
if [[ $# -gt 0 && "$1" != "--hint" && "$1" != "--play" ]]; then
  echo "run.sh: unknown argument \"$1\"" >&2
  usage >&2
  exit 2
fi

bash scripts/deps.sh
tools=build/app/tools

# The programs are built in a folder of their own, so that this build and the
# test builds (build/release, build/asan, ...) never undo each other.
build() {
  if [[ ! -f build/app/build.ninja ]]; then
    echo "Configuring the build in build/app ..."
    local log
    if ! log="$(cmake --preset app 2>&1)"; then
      echo "$log" >&2
      exit 1
    fi
    echo "Building Quibblo; the first build takes a few minutes."
  fi
  cmake --build --preset app -j "$(nproc)" --target "$@"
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
