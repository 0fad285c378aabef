#!/usr/bin/env bash
# Runs the report runner on fixed fixtures and compares its CSV output with the
# committed expected files. Each folder tests/golden/AREA holds cases NAME.args
# (the runner's report arguments, one line) and NAME.csv (the expected table),
# run on a database filled from tests/data/AREA_fixture.sql.
#   golden.sh RUNNER DBDIR PORT
set -euo pipefail
runner=$1 dbdir=$2 port=$3
here=$(cd "$(dirname "$0")" && pwd)
db=t_golden
sql() { bash "$here/../scripts/db.sh" sql --dir "$dbdir" "$@"; }
eval "$(bash "$here/../scripts/db.sh" secrets --dir "$dbdir")"
export CKSSTAT_PASSWORD CKSSTAT_SETTINGS=/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"; sql <<<"drop database if exists $db"' EXIT
failed=0 cases=0
for area in "$here"/golden/*/; do
  area=$(basename "$area")
  sql <<<"drop database if exists $db"
  bash "$here/../scripts/db.sh" create-db "$db" --dir "$dbdir" >/dev/null
  sql "$db" <"$here/data/${area}_fixture.sql"
  for args in "$here/golden/$area"/*.args; do
    name=$(basename "$args" .args)
    read -r -a report <"$args"
    "$runner" --host 127.0.0.1 --port "$port" --database "$db" "${report[@]}" --csv "$out/$name.csv"
    if ! diff -u "$here/golden/$area/$name.csv" "$out/$name.csv"; then failed=1; fi
    cases=$((cases + 1))
  done
done
echo "golden: $cases cases"
[ "$cases" -gt 0 ] || failed=1
exit $failed
