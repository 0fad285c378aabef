#!/usr/bin/env bash
# One golden case: runs the report runner on a fixed fixture and compares its CSV
# output with the committed expected file. tests/golden/AREA/NAME.args holds the
# runner's report arguments (one line), NAME.csv the expected table; the case runs
# on a database of its own filled from tests/data/AREA_fixture.sql.
#   golden.sh RUNNER DBDIR PORT AREA NAME
set -euo pipefail
runner=$1 dbdir=$2 port=$3 area=$4 name=$5
here=$(cd "$(dirname "$0")" && pwd)
db=t_golden_${area//[^A-Za-z0-9]/_}_${name//[^A-Za-z0-9]/_}
sql() { bash "$here/../scripts/db.sh" sql --dir "$dbdir" "$@"; }
eval "$(bash "$here/../scripts/db.sh" secrets --dir "$dbdir")"
export CKSSTAT_PASSWORD CKSSTAT_SETTINGS=/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"; sql <<<"drop database if exists $db"' EXIT
sql <<<"drop database if exists $db"
bash "$here/../scripts/db.sh" create-db "$db" --dir "$dbdir" >/dev/null
sql "$db" <"$here/data/${area}_fixture.sql"
read -r -a report <"$here/golden/$area/$name.args"
"$runner" --host 127.0.0.1 --port "$port" --database "$db" "${report[@]}" --csv "$out/$name.csv"
diff -u "$here/golden/$area/$name.csv" "$out/$name.csv"
