#!/usr/bin/env bash
# Runs the report runner on a fixed fixture and compares its CSV output with the
# committed expected files (tests/golden/*.csv).
#   golden.sh RUNNER DBDIR PORT
set -euo pipefail
runner=$1 dbdir=$2 port=$3
here=$(cd "$(dirname "$0")" && pwd)
db=t_golden
bash "$here/../scripts/db.sh" sql --dir "$dbdir" <<<"drop database if exists $db"
bash "$here/../scripts/db.sh" create-db "$db" --dir "$dbdir" >/dev/null
bash "$here/../scripts/db.sh" sql --dir "$dbdir" "$db" <"$here/data/daily_fixture.sql"
eval "$(bash "$here/../scripts/db.sh" secrets --dir "$dbdir")"
export CKSSTAT_PASSWORD CKSSTAT_SETTINGS=/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"; bash "$here/../scripts/db.sh" sql --dir "$dbdir" <<<"drop database if exists $db"' EXIT
run() { "$runner" --host 127.0.0.1 --port "$port" --database "$db" "$@"; }
run planstat --from 2024-08-29 --to 2024-08-31 --csv "$out/planstat.csv"
run daystat --date 2024-08-30 --csv "$out/daystat.csv"
run daystat --date 2024-08-30 --to 2024-08-31 --no-sum --csv "$out/daystat-range-nosum.csv"
run pindex --date 2024-08-30 --csv "$out/pindex.csv"
failed=0
for f in "$out"/*.csv; do
  if ! diff -u "$here/golden/$(basename "$f")" "$f"; then failed=1; fi
done
exit $failed
