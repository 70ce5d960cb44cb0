#!/usr/bin/env bash
# Installs OpenCV for the template-search benchmark's comparison run. OpenCV
# is not a dependency of the program; the benchmark builds its OpenCV cases
# only when the package is present.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends libopencv-dev
