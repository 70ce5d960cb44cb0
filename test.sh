#!/usr/bin/env bash
# Sets up and runs every test: the release build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the ThreadSanitizer build of the threaded
# tests, the bounded fuzz runs and the Windows build under Wine, main window
# included. CTest's summary is the last thing printed.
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
# wxWidgets for MinGW, so that the windows preset builds the main window too:
# built once into a cache folder (about 10 minutes on two cores), reused after.
bash scripts/build-wx-mingw.sh
build windows

# The whole suite under the sanitizers runs last, so that its summary closes
# the output.
failed=()
run_tests() {
  local dir="$1"; shift
  ctest --test-dir "build/$dir" -j "$jobs" --output-on-failure "$@" || failed+=("$dir")
}
run_tests fuzz -L fuzz --timeout 300
run_tests tsan -L threaded --timeout 900
# The Windows programs and unit tests under Wine; the end-to-end cases start
# their own X server.
run_tests windows --timeout 600
run_tests release --timeout 600
run_tests asan --timeout 900

# A failure in an earlier stage would otherwise scroll away above the last
# summary: name every failure once more at the very end.
((format_ok)) || echo "FAILED: scripts/check-format.sh (the files it names are listed above)"
for dir in "${failed[@]}"; do
  echo "FAILED in build/$dir:"
  sed 's/^/  /' "build/$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || echo "  (no list of failed tests)"
done
if ((${#failed[@]})) || ! ((format_ok)); then
  exit 1
fi
