#!/usr/bin/env bash
# Sets up and runs every test: the release build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the ThreadSanitizer build of the threaded
# tests and the bounded fuzz runs. CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh packages.txt test-packages.txt
# The style check comes first: it takes seconds, the builds take minutes.
format_ok=1
bash scripts/check-format.sh || format_ok=0
jobs="$(nproc)"
# Where ccache is installed, builds share it, whichever folder the clone is in.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD"
fi

build() {
  local preset="$1"; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "$@"
}

build release
build asan
build tsan --target threaded_tests
build fuzz --target fuzz_targets

# The whole suite under the sanitizers runs last, so that its summary closes
# the output.
status=0
((format_ok)) || status=1
ctest --test-dir build/fuzz -j "$jobs" -L fuzz --output-on-failure --timeout 300 || status=1
ctest --test-dir build/tsan -j "$jobs" -L threaded --output-on-failure --timeout 900 || status=1
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600 || status=1
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900 || status=1
((format_ok)) || echo "FAILED: scripts/check-format.sh (the files it names are listed above)"
exit "$status"
