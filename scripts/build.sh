#!/usr/bin/env bash
# Configures and builds Tulvermark into build/ (Release unless BUILD_TYPE says otherwise):
# everything, or only the targets named as arguments (scripts/build.sh tulvermark).
# TULVERMARK_WERROR=ON (as CI sets it) turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE=${BUILD_TYPE:-Release}
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
  -DTULVERMARK_WERROR="${TULVERMARK_WERROR:-OFF}"
cmake --build "$BUILD_DIR" ${1:+--target "$@"}
