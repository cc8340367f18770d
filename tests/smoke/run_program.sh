#!/usr/bin/env bash
# run_program.sh <program> <window title> <close_window tool>
# Starts the program with a fresh configuration folder, closes its window once it
# is shown and expects a clean end without toolkit errors.
set -u
program=$1 title=$2 closer=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config

"$program" >"$home/out.log" 2>"$home/err.log" &
pid=$!
if ! "$closer" "$title" 20000; then
  kill "$pid" 2>/dev/null
  cat "$home/err.log" >&2
  exit 1
fi
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end after its window was closed" >&2
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
status=$?
cat "$home/err.log" >&2
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status" >&2
  exit 1
fi
if grep -q -E 'CRITICAL|ERROR|runtime error|AddressSanitizer' "$home/err.log"; then
  echo "the program reported errors" >&2
  exit 1
fi
echo "started, showed \"$title\" and ended cleanly"
