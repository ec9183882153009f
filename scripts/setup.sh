#!/usr/bin/env bash
# Installs the Debian 12 packages that Tulvermark needs to build, run and test.
# Skips the install when everything is present, so everyday runs stay fast.
set -euo pipefail

BUILD_PKGS="g++ cmake libgtest-dev qt6-base-dev libqt6sql6-ibase firebird-dev libcurl4-openssl-dev libssl-dev \
libzip-dev libzint-dev libgmime-3.0-dev nlohmann-json3-dev libcpp-httplib-dev libxlsxwriter-dev pkg-config ccache ninja-build"
RUN_PKGS="firebird3.0-server-core firebird3.0-utils fonts-dejavu-core iso-codes qt6-translations-l10n"
# Only for the EDIFACT reader's fuzz target (WITH_FUZZ_PKGS=1; cmake -DTULVERMARK_FUZZ=ON with clang++).
FUZZ_PKGS="clang"
TEST_PKGS="xvfb xauth poppler-utils imagemagick zbar-tools python3-aiosmtpd python3-pyftpdlib dovecot-pop3d libgl1-mesa-dev firebird3.0-server"

missing=()
for p in $BUILD_PKGS $RUN_PKGS ${WITH_TEST_PKGS:+$TEST_PKGS} ${WITH_FUZZ_PKGS:+$FUZZ_PKGS}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm run the EDIFACT parser written elsewhere that the tests check
# every interchange with (tests/edifact/onafhankelijk). Asked by command, so
# that a node that brings its own npm counts too.
if [ -n "${WITH_TEST_PKGS:-}" ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
