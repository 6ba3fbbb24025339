#!/usr/bin/env bash
# Runs one scripted session against a fresh store.
#   run_session.sh STARPAW SESSION_FILE
# NAME.store beside the session (lines "KEY VALUE") is loaded into the store first, or
# NAME.storefile is copied as the store file byte for byte; NAME.out
# beside it, when present, must equal the session's standard output; NAME.args holds extra
# command-line arguments (paths relative to the repository root).
set -euo pipefail
starpaw=$1
session=$2
base=${session%.session}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/progress.db"

if [ -f "$base.storefile" ]; then
  cp "$base.storefile" "$store"
elif [ -f "$base.store" ]; then
  {
    echo "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
    while read -r key value; do
      [ -z "$key" ] || [ "${key:0:1}" = "#" ] && continue
      echo "INSERT INTO prefs VALUES ('$key', $value);"
    done < "$base.store"
  } | sqlite3 "$store"
fi

args=()
if [ -f "$base.args" ]; then read -r -a args < "$base.args"; fi
# The headless clock starts at a fixed instant; a fixed zone makes it the same local date.
export TZ=UTC
cd "$(dirname "$0")/../.."
status=0
"$starpaw" --headless --script "$session" --store "$store" --shots "$work" "${args[@]}" \
  > "$work/stdout" || status=$?
cat "$work/stdout"
if [ "$status" -ne 0 ]; then
  echo "session exited with $status"
  exit 1
fi
if [ -f "$base.out" ]; then
  diff -u "$base.out" "$work/stdout"
fi
