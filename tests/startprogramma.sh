#!/bin/sh
# Starts a program as a grower does, waits until the files under the log
# folders have the line <regel> once more, then stops it with SIGTERM, as at
# logging out. Exits with the program's exit code, or 1 when it ended before
# or never got there. The limit only catches a hang.
#   startprogramma.sh <regel> <log folder>... -- <program> [arguments...]
regel=$1
shift
logmappen=""
while [ "$1" != "--" ]; do
  logmappen="$logmappen $1"
  shift
done
shift
# How often the line is there: a log kept from an earlier start has it already.
# shellcheck disable=SC2086 # the folders are separate words
keren() { grep -rhsF "$regel" $logmappen | wc -l; }
eerder=$(keren)
"$@" &
pid=$!
beurten=0
until [ "$(keren)" -gt "$eerder" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "$1 ended ($?) before \"$regel\"" >&2
    exit 1
  fi
  beurten=$((beurten + 1))
  if [ "$beurten" -gt 2400 ]; then
    kill -KILL "$pid"
    echo "$1: no \"$regel\" in 120 s" >&2
    exit 1
  fi
  sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
