#!/usr/bin/env bash
# Starts cksstat on a private demo database full of generated traffic.
#   scripts/demo.sh [--zone Z] [--days N] [--per-day N] [--seed N] [--force] [--replica] [program options]
# Generator options go to "db.sh demo" (--force regenerates an existing demo);
# --replica has the reports read on a read-only replica of the demo server (port + 2,
# data in var/mariadb-replica; "db.sh stop --dir var/mariadb-replica" ends it);
# everything else (-E, -M, -H host) goes to the program.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup.sh"
"$repo/scripts/build.sh"
source "$repo/scripts/demo-env.sh"

generator=() program=() demo_replica=0
while [ $# -gt 0 ]; do
  case $1 in
    --force) generator+=("$1") ;;
    --replica) demo_replica=1 ;;
    --zone|--days|--per-day|--seed) generator+=("$1" "${2:?$1 needs a value}"); shift ;;
    *) program+=("$1") ;;
  esac
  shift
done

prepare_demo "${generator[@]}"
exec "$repo/build/bin/cksstat" "${program[@]}"
