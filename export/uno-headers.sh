#!/usr/bin/env bash
# Generates the C++ headers of the given UNO types and of every type they refer
# to (cppumaker -T does not follow references), into OUTDIR.
#   uno-headers.sh OUTDIR TYPE...
set -euo pipefail
out=$1; shift
program=/usr/lib/libreoffice/program
rdbs=("$program/types.rdb" "$program/types/offapi.rdb")
types=$(printf '%s\n' "$@" | sort -u)
while :; do
  rm -rf "$out"
  # shellcheck disable=SC2046
  /usr/lib/libreoffice/sdk/bin/cppumaker -O"$out" $(sed 's/^/-T/' <<<"$types") "${rdbs[@]}"
  referenced=$(grep -rhoE '#include "com/sun/star/[A-Za-z0-9_/]*\.(hpp|hdl)"' "$out" \
    | sed -E 's/#include "//; s/\.(hpp|hdl)"//; s#/#.#g' | sort -u)
  all=$(printf '%s\n%s\n' "$types" "$referenced" | sort -u)
  [ "$all" = "$types" ] && break
  types=$all
done
