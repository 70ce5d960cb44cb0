#!/usr/bin/env bash
# Sets up and runs Quibblo's main job: the assistant playing the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

usage() {
  cat <<'TEXT'
usage: ./run.sh [--no-demo] [--seconds N]
       ./run.sh (--hint | --play | --browser) [options]

Installs what is missing (Debian packages, through apt-get), builds Quibblo in
build/app and runs it:
  ./run.sh                 on an X11 desktop: opens the bundled demo game and
                           Quibblo beside it, which plays it (close Quibblo's
                           window or press Ctrl+C to stop); without a display:
                           the same on a display of its own for N seconds
                           (--seconds N, default 60), then what happened and
                           a screenshot of that display
  ./run.sh --no-demo       starts Quibblo alone, for a game in your browser
  ./run.sh --hint [...]    quibblo-play shows hints for a game on the screen
  ./run.sh --play [...]    quibblo-play plays a game on the screen
  ./run.sh --browser [...] serves the demo game as a web page on 127.0.0.1,
                           opens it in the default browser and plays it there
                           (./run.sh --browser --help lists its options)
  ./run.sh --help          this text
Options after --hint or --play go to quibblo-play (--seconds N, --minutes N,
--speed MS); ./run.sh --play --help lists them.
TEXT
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --browser) exec bash scripts/run-browser.sh "${@:2}" ;;
esac

tools=build/app/tools
quibblo=build/app/app/quibblo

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

case "${1:-}" in
  --hint|--play)
    bash scripts/deps.sh
    build quibblo-play
    exec "$tools/quibblo-play" "$@"
    ;;
esac

demo=1
seconds=60
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-demo) demo=0; shift ;;
    --seconds)
      [[ $# -ge 2 && "$2" =~ ^[0-9]{1,6}$ && "$2" -gt 0 ]] || { echo "run.sh: --seconds needs a whole number of seconds" >&2; exit 2; }
      seconds=$2; shift 2 ;;
    *) echo "run.sh: unknown argument \"$1\"" >&2; usage >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh
build quibblo quibblo-sim quibblo-screenshot

# Quibblo keeps its settings for this run in a folder of its own, so that a
# run never changes the user's settings.
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/quibblo-run.XXXXXX")
settings="$run_dir/Duzorovi.ini"
pids=()
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do
    kill -TERM "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$run_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if display_answers; then
  if [[ $demo == 0 ]]; then
    "$quibblo" &
    pids+=($!)
    wait "${pids[0]}" || true
    exit 0
  fi
  "$tools/quibblo-sim" --seed "${QUIBBLO_SEED:-1}" > /dev/null &
  pids+=($!)
  echo "The demo game is open and Quibblo plays it. Close Quibblo's window or press Ctrl+C to stop."
  "$quibblo" --start --settings "$settings" &
  pids+=($!)
  wait "${pids[1]}" || true
  exit 0
fi

# No display: a display of our own with a window manager, the demo game and
# Quibblo beside it. Xvfb picks a free display number and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run_dir/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$run_dir/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$run_dir/display" 2>/dev/null)"
display_answers || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
game_log="$run_dir/game.log"
"$tools/quibblo-sim" --seed "${QUIBBLO_SEED:-1}" --offset 20,20 > "$game_log" 2>&1 &
pids+=($!)
sleep 1
"$quibblo" --start --settings "$settings" > "$run_dir/quibblo.log" 2>&1 &
pids+=($!)
echo "No X display: Quibblo plays the demo game on a display of its own ($DISPLAY) for $seconds s ..."
sleep "$seconds"
shot="$PWD/build/quibblo-run.png"
"$tools/quibblo-screenshot" "$shot"

screens=$(grep '^screen ' "$game_log" | cut -d' ' -f2 | awk '!seen[$0]++' | paste -sd' ' -)
moves=$(grep -c '^move ' "$game_log" || true)
level=$(grep '^level ' "$game_log" | tail -1 | cut -d' ' -f2)
score=$(grep '^score ' "$game_log" | tail -1 | cut -d' ' -f2)
games=$(grep -c '^gameover ' "$game_log" || true)
echo "What happened in $seconds s:"
echo "  screens seen: ${screens:-none}"
echo "  moves played: $moves"
echo "  level:        ${level:-1}"
echo "  score:        ${score:-0}"
echo "  games ended:  $games"
echo "Screenshot of the desktop: $shot"
