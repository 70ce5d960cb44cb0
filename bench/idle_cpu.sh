#!/usr/bin/env bash
# The assistant's cost while it idles beside a game: `quibblo-play --hint`
# watches the demo game (quibblo-sim, on its board, nobody playing) on an
# Xvfb of its own for SECONDS (default 60). CPU times come from
# /proc/PID/stat; the baseline measured in the same run is the game's own
# CPU. Not part of ./test.sh (it takes a minute).
#
# usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     (BUILD_DIR: build/release)
set -euo pipefail

build=${1:-build/release}
seconds=${2:-60}
sim="$build/tools/quibblo-sim"
play="$build/tools/quibblo-play"
for program in "$sim" "$play"; do
  if [[ ! -x $program ]]; then
    echo "idle_cpu: $program is missing; build it first:" >&2
    echo "  cmake --build $build --target quibblo-sim quibblo-play" >&2
    exit 1
  fi
done
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 5)); then
  echo "idle_cpu: SECONDS must be a whole number of at least 5" >&2
  exit 2
fi
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses; Xvfb writes the one it took.
exec {displayfd}>"$work/display"
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$sim" --seed 1 --start-playing >"$work/sim.out" 2>&1 &
simPid=$!
pids+=("$simPid")
for _ in $(seq 100); do grep -q "screen playing" "$work/sim.out" && break; sleep 0.1; done
grep -q "screen playing" "$work/sim.out" || { echo "idle_cpu: the demo game did not show its board" >&2; exit 1; }

"$play" --hint --seconds $((seconds + 30)) >"$work/play.out" 2>&1 &
playPid=$!
pids+=("$playPid")
# Measured once the assistant has found the game and shown its first hint.
for _ in $(seq 300); do grep -q "^hint" "$work/play.out" && break; sleep 0.1; done
grep -q "^hint" "$work/play.out" || { echo "idle_cpu: quibblo-play showed no hint:" >&2; cat "$work/play.out" >&2; exit 1; }

# utime + stime of a process, in clock ticks (fields 14 and 15; the command
# name in parentheses may hold spaces, so count from its end).
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
playBefore=$(ticks "$playPid")
simBefore=$(ticks "$simPid")
start=$(date +%s.%N)
sleep "$seconds"
playAfter=$(ticks "$playPid")
simAfter=$(ticks "$simPid")
elapsed=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { print end - start }')

awk -v play=$((playAfter - playBefore)) -v sim=$((simAfter - simBefore)) -v hz="$hz" -v wall="$elapsed" 'BEGIN {
  playShare = play / hz / wall * 100; simShare = sim / hz / wall * 100
  printf "over %.1f s: quibblo-play --hint %.3f %% of a core (%d ticks of 1/%d s)\n", wall, playShare, play, hz
  printf "baseline, the demo game beside it: %.3f %% of a core (%d ticks)\n", simShare, sim
  if (sim > 0) printf "the assistant uses %.2f times the game'"'"'s CPU\n", play / sim
}'
echo "hints shown: $(grep -c '^hint' "$work/play.out")"
