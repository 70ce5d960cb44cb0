#!/usr/bin/env bash
# ./run.sh --browser: the demo game's web page served on 127.0.0.1, opened in
# the default browser, and quibblo-play playing it. Stops when the page's
# browser window is gone or on Ctrl+C.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

usage() {
  cat <<'TEXT'
usage: ./run.sh --browser [--seed N] [--row-every N] [quibblo-play options]

Builds the demo game's web page (emscripten) and quibblo-play in build/app,
serves the page on 127.0.0.1, opens it in the default browser (xdg-open) and
lets quibblo-play play it. --seed and --row-every go into the page's URL;
other options (--seconds N, --minutes N, --speed MS) go to quibblo-play.
The page's event lines are written to build/app/web-events.log. BROWSER, when
set, is the command that opens the page instead of xdg-open.
Close the browser window or press Ctrl+C to stop. Keep the browser's zoom at
100 % and its device scale factor at 1: Quibblo reads the page's pixels.
TEXT
}

query=""
play_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --seed|--row-every)
      if [[ $# -lt 2 || ! "$2" =~ ^[0-9]{1,20}$ ]]; then
        echo "run.sh --browser: $1 needs a whole number" >&2
        exit 2
      fi
      query+="${query:+&}${1#--}=$2"
      shift 2 ;;
    *) play_args+=("$1"); shift ;;
  esac
done
[[ ${#play_args[@]} -eq 0 ]] && play_args=(--speed 400)

if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
  echo "run.sh --browser: needs an X11 display (DISPLAY)" >&2
  exit 1
fi

bash scripts/deps.sh packages.txt web-packages.txt
# The page is built only when asked for; QUIBBLO_WEB switches it on in the
# build/app folder that run.sh uses for the programs.
if ! grep -q '^QUIBBLO_WEB:BOOL=ON$' build/app/CMakeCache.txt 2>/dev/null; then
  echo "Configuring the build in build/app with the web page ..."
  log="$(cmake --preset app -DQUIBBLO_WEB=ON 2>&1)" || { echo "$log" >&2; exit 1; }
  echo "Building Quibblo and the web page; the first build takes a few minutes."
fi
cmake --build --preset app -j "$(nproc)" --target quibblo-play quibblo-web
page=build/app/web-page/tools/quibblo-web
if [[ ! -f "$page/quibblo-web.wasm" ]]; then
  echo "run.sh --browser: the web page was not built (is emscripten installed?)" >&2
  exit 1
fi

events=build/app/web-events.log
: > "$events"
python3 "$page/serve.py" "$page" > "$events" &
server=$!
assistant=""
cleanup() {
  if [[ -n "$assistant" ]]; then
    kill -TERM "$assistant" 2>/dev/null || true
    wait "$assistant" 2>/dev/null || true
  fi
  kill "$server" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# serve.py's first line is the address it serves on.
url=""
for _ in $(seq 50); do
  url="$(sed -n '1s/^serving //p' "$events")"
  [[ -n "$url" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "run.sh --browser: the page server did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$url" ]] || { echo "run.sh --browser: the page server did not answer" >&2; exit 1; }

echo "Serving the demo game at $url${query:+?$query}; opening it in the default browser."
echo "Event lines go to $events. Close the browser window or press Ctrl+C to stop."
# $BROWSER, when set, is the command that opens the page (for example
# BROWSER="chromium --no-sandbox" as root, where Chromium refuses to start
# without that flag); otherwise the desktop's default browser.
if [[ -n "${BROWSER:-}" ]]; then
  read -r -a opener <<< "$BROWSER"
else
  opener=(xdg-open)
fi
"${opener[@]}" "$url${query:+?$query}" >/dev/null 2>&1 &
browser=$!
build/app/tools/quibblo-play --play "${play_args[@]}" &
assistant=$!
# A browser that could not start is reported; quibblo-play keeps waiting for
# the page, so it can still be opened by hand.
sleep 3
if ! kill -0 "$browser" 2>/dev/null && ! wait "$browser"; then
  echo "run.sh --browser: \"${opener[*]}\" could not open the page; open $url${query:+?$query} in a browser." >&2
fi
wait "$assistant" || true
assistant=""
