#!/usr/bin/env bash
# Installs what is needed (test servers included), builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
WITH_TEST_PKGS=1 scripts/setup.sh
BUILD_TYPE=${BUILD_TYPE:-Debug} BUILD_DIR=${BUILD_DIR:-build-test} scripts/build.sh
cd "${BUILD_DIR:-build-test}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
