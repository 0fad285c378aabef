#!/usr/bin/env bash
# Starts cksstat on a private demo database full of generated traffic.
#   scripts/demo.sh [--zone Z] [--days N] [--per-day N] [--seed N] [--force] [program options]
# Generator options go to "db.sh demo" (--force regenerates an existing demo);
# everything else (-E, -M, -H host) goes to the program.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup.sh"
"$repo/scripts/build.sh"

generator=() program=()
while [ $# -gt 0 ]; do
  case $1 in
    --force) generator+=("$1") ;;
    --zone|--days|--per-day|--seed) generator+=("$1" "${2:?$1 needs a value}"); shift ;;
    *) program+=("$1") ;;
  esac
  shift
done

"$repo/scripts/db.sh" start
"$repo/scripts/db.sh" demo "${generator[@]}"
eval "$("$repo/scripts/db.sh" secrets)"

# The demo has settings of its own, so a real installation's settings stay untouched.
# The window's last place ([Window]) is kept from the previous run.
settings="$repo/var/demo.ini"
window=$(awk '/^\[/{keep=($0=="[Window]")} keep' "$settings" 2>/dev/null || true)
cat >"$settings" <<INI
[Connection]
Host=127.0.0.1
Port=${CKSSTAT_DB_PORT:-33306}
Database=velt
EditorUser=$CKSSTAT_EDITOR_USER

$window
INI
export CKSSTAT_SETTINGS="$settings" CKSSTAT_PASSWORD CKSSTAT_EDITOR_PASSWORD
exec "$repo/build/bin/cksstat" "${program[@]}"
