#!/usr/bin/env bash
# Installs what is needed, builds, and starts Tulvermark on its embedded
# database: build/bin/Data/QXData.fdb, made with the full schema when absent,
# next to a small sample of the code lists (QX_VBN.fdb) until the real lists
# are imported.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what it runs: the program and the tool that makes its databases.
scripts/build.sh tulvermark tulvermark-nieuwedatabase
BIN=build/bin
mkdir -p "$BIN/Data"
if [ ! -e "$BIN/Data/QXData.fdb" ] && [ ! -e "$BIN/Data/QXData.gdb" ] && [ ! -e "$BIN/Tulvermark_DB.ini" ]; then
  "$BIN/tulvermark-nieuwedatabase" "$BIN/Data/QXData.fdb"
fi
if [ ! -e "$BIN/Data/QX_VBN.fdb" ] && [ ! -e "$BIN/Data/QX_VBN.gdb" ] && [ ! -e "$BIN/Tulvermark_DB.ini" ]; then
  "$BIN/tulvermark-nieuwedatabase" "$BIN/Data/QX_VBN.fdb" "$BIN/schema/vbn_sample.sql"
fi
exec "$BIN/tulvermark" "$@"
