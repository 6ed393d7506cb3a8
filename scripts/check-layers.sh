#!/bin/sh
# The folders under src/ form one order, each resting only on those below it:
#   frame <- collections <- refdata <- records <- x12 <- claims <- reports <- component
# The 837 checker rests on the frame alone, and only the entry points use it.
# Each folder has one public header, <folder>/<folder>.h; the others are its
# own. This script reads every `#include "folder/..."` line under src/ and
# fails when a file includes a header of a folder that is not below its own,
# or another folder's private header.
# Usage: check-layers.sh [source root]   (default: the folder above this script)
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"

rank() {
  case $1 in
    frame) echo 0 ;; collections) echo 1 ;; refdata) echo 2 ;; records) echo 3 ;;
    x12) echo 4 ;; claims) echo 5 ;; reports) echo 6 ;; component) echo 7 ;;
    *) echo "" ;;
  esac
}

# May a file of folder $1 include a header of folder $2?
allowed() {
  [ "$1" = "$2" ] && return 0
  if [ "$1" = check ]; then [ "$2" = frame ]; return; fi
  if [ "$2" = check ]; then [ "$1" = component ]; return; fi
  from=$(rank "$1"); to=$(rank "$2")
  [ -n "$from" ] && [ -n "$to" ] && [ "$to" -lt "$from" ]
}

# Includes that still run against the order or reach past a folder's public
# header, one "file -> header" a line; each step of the layering shrinks this
# list, and an entry that no longer occurs fails the check until it is struck.
known='
'

found=0
seen=
for file in $(find src -name '*.h' -o -name '*.cpp' -o -name '*.h.in' | sort); do
  own=$(echo "$file" | cut -d/ -f2)
  for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    folder=${header%%/*}
    [ "$folder" = "$header" ] && continue
    [ -d "src/$folder" ] || continue
    [ "$folder" = "$own" ] && continue
    if allowed "$own" "$folder"; then
      # Another folder is seen only through its public header.
      [ "$header" = "$folder/$folder.h" ] && continue
      why="$header is private to $folder"
    else
      why="$folder is not below $own"
    fi
    if printf '%s' "$known" | grep -qxF "$file -> $header"; then
      seen="$seen$file -> $header
"
      continue
    fi
    echo "$file includes $header: $why" >&2
    found=1
  done
done
printf '%s' "$known" | while IFS= read -r entry; do
  [ -z "$entry" ] && continue
  if ! printf '%s' "$seen" | grep -qxF "$entry"; then
    echo "known crossing no longer found, strike it from the list: $entry" >&2
    exit 1
  fi
done || found=1
exit $found
