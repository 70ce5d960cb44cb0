#!/usr/bin/env bash
# Sets up and runs Quibblo's main job.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
cmake --preset release -DQUIBBLO_WERROR=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target quibblo-board
./build/release/tools/quibblo-board simulate --move 0-2 tools/samples/sample.board
