#!/usr/bin/env bash
# Times the reports on a month of generated traffic (run by hand, not by CI).
#   bench/daily_bench.sh [--per-day N] [--days N] [--only PATTERN]
# Fills the database velt_bench on the demo server (var/mariadb) once, then prints
# per report: rows of tlg in the period, the runner's build time, the time of the
# same statements sent by the mariadb client, their ratio, and one grouped pass
# over the period's rows as the floor.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
per_day=33000 days=30 only=
while [ $# -gt 0 ]; do
  case $1 in
    --per-day) per_day=$2; shift 2 ;;
    --days) days=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;   # the reports whose line name matches (grep -E)
    *) echo "usage: $0 [--per-day N] [--days N] [--only PATTERN]" >&2; exit 2 ;;
  esac
done
db=velt_bench
port=${CKSSTAT_DB_PORT:-33306}
"$repo/scripts/build.sh" >/dev/null
"$repo/scripts/db.sh" start >/dev/null
"$repo/scripts/db.sh" demo --db "$db" --days "$days" --per-day "$per_day" >/dev/null
eval "$("$repo/scripts/db.sh" secrets)"
export CKSSTAT_PASSWORD CKSSTAT_SETTINGS=/dev/null

runner() { "$repo/build/bin/cksstat-report" --host 127.0.0.1 --port "$port" --database "$db" "$@"; }
# The client's session is prepared as the program prepares its own.
client() { mariadb --no-defaults --host 127.0.0.1 --port "$port" --user veltstat \
             --password="$CKSSTAT_PASSWORD" --default-character-set=utf8mb4 \
             --init-command="set session sql_mode='NO_ENGINE_SUBSTITUTION'" "$db" "$@"; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }
best_of_3() { local best=999 t; for _ in 1 2 3; do t=$(seconds "$@"); best=$(echo "if ($t < $best) $t else $best" | bc); done; echo "$best"; }

# The whole generated range (30 days by default: the "month"), and its last whole
# day (the range runs up to the moment the demo was made).
last=$(client -N -e "select max(r_date) from tlg")
first_day=$(client -N -e "select min(r_date) from tlg")
day=$(client -N -e "select max(r_date) - interval 1 day from tlg")

printf '%-22s %-23s %10s %9s %9s %7s %9s\n' report period tlg-rows runner-s client-s ratio floor-s
bench() {
  local name=$1 from=$2 to=$3; shift 3
  [ -z "$only" ] || grep -qE -- "$only" <<<"$name" || return 0
  local sql; sql=$(mktemp)
  runner "$@" --print-sql >"$sql"
  local rows runner_s client_s floor_s
  rows=$(client -N -e "select count(*) from tlg where r_date between '$from' and '$to'")
  runner_s=$(best_of_3 runner "$@" --csv /dev/null)
  client_s=$(best_of_3 client -e "source $sql")
  floor_s=$(best_of_3 client -e "select concat(r_zone, r_direct, r_channel) k, count(*), sum(category like 'П%')
                                 from tlg where r_date between '$from' and '$to' group by k")
  printf '%-22s %-23s %10s %9.3f %9.3f %7.2f %9.3f\n' "$name" "$from..$to" "$rows" "$runner_s" "$client_s" \
    "$(echo "$runner_s / $client_s" | bc -l)" "$floor_s"
  rm -f "$sql"
}
bench "daystat (day)" "$day" "$day" daystat --date "$day"
bench "daystat (month)" "$first_day" "$last" daystat --date "$first_day" --to "$last"
bench "pindex (day)" "$day" "$day" pindex --date "$day"
bench "pindex (month)" "$first_day" "$last" pindex --date "$first_day" --to "$last"
bench "planstat (month)" "$first_day" "$last" planstat --from "$first_day" --to "$last"
bench "breaks (month)" "$first_day" "$last" breaks --date "$first_day" --to "$last"
bench "zonestat zones (month)" "$first_day" "$last" zonestat --from "$first_day" --to "$last" --tab zones
bench "zonestat dirs (month)" "$first_day" "$last" zonestat --from "$first_day" --to "$last" --tab directions
bench "vzr (month)" "$first_day" "$last" vzr --period range --date "$first_day" --to "$last"
bench "grouping (month)" "$first_day" "$last" grouping --from "$first_day" --to "$last"
bench "slowed (month)" "$first_day" "$last" slowed --from "$first_day" --to "$last"
bench "other (month)" "$first_day" "$last" other --date "$first_day" --to "$last" --objects all,205094,205094/01
bench "lux (month)" "$first_day" "$last" lux --date "$first_day" --to "$last"
bench "inter2at (month)" "$first_day" "$last" inter2at --date "$first_day" --to "$last" --group days
bench "onlyrus (month)" "$first_day" "$last" onlyrus --date "$first_day" --to "$last"
bench "countries (month)" "$first_day" "$last" countries --date "$first_day" --to "$last"
bench "intl2 (month)" "$first_day" "$last" intl2 --date "$first_day" --to "$last"
bench "form4 (month)" "$first_day" "$last" form4 --period range --date "$first_day" --to "$last"
bench "typecat (month)" "$first_day" "$last" typecat --period range --date "$first_day" --to "$last"
bench "direxchange (day)" "$day" "$day" direxchange --date "$day" --zone 141
bench "direxchange (month)" "$first_day" "$last" direxchange --period range --date "$first_day" --to "$last" --zone 141
bench "transit (month)" "$first_day" "$last" transit --period range --date "$first_day" --to "$last"
bench "index (month)" "$first_day" "$last" index --date "$first_day" --to "$last"
