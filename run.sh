#!/usr/bin/env bash
# Sets up and runs Quibblo's main job: the assistant playing the game.
#
#   ./run.sh                 on an X11 desktop: opens the bundled demo game and
#                            Quibblo beside it, which plays it (close Quibblo
#                            or press Ctrl+C to stop); without a display: the
#                            same on a display of its own for --seconds N
#                            (default 60), then a report and a screenshot
#   ./run.sh --no-demo       starts Quibblo alone, for a game in your browser
#   ./run.sh --hint [...]    shows hints for the game already on screen
#   ./run.sh --play [...]    plays the game already on screen
# Options after --hint or --play go to quibblo-play (--seconds N, --speed MS).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
cmake --preset release -DQUIBBLO_WERROR=OFF >/dev/null
tools=build/release/tools
quibblo=build/release/app/quibblo

build() {
  cmake --build --preset release -j "$(nproc)" --target "$@" >/dev/null
}

display_answers() {
  [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1
}

demo=1
seconds=60
case "${1:-}" in
  --hint|--play)
    build quibblo-play
    exec "$tools/quibblo-play" "$@"
    ;;
esac
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-demo) demo=0; shift ;;
    --seconds)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "run.sh: --seconds needs a whole number" >&2; exit 2; }
      seconds=$2; shift 2 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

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
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if display_answers; then
  if [[ $demo == 0 ]]; then
    exec "$quibblo"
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
# Quibblo beside it.
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
display_answers || { echo "run.sh: Xvfb did not start on $display" >&2; exit 1; }
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
game_log="$run_dir/game.log"
"$tools/quibblo-sim" --seed "${QUIBBLO_SEED:-1}" --offset 20,20 > "$game_log" 2>&1 &
pids+=($!)
sleep 1
"$quibblo" --start --settings "$settings" > "$run_dir/quibblo.log" 2>&1 &
pids+=($!)
echo "Quibblo plays the demo game on its own display $display for $seconds s ..."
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
