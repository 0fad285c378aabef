#!/usr/bin/env bash
# Times every report of the runner on a server shaped like a real one (run by hand, not by CI).
#   bench/daily_bench.sh [--months N] [--per-day N] [--regenerate] [--runs N] [--only PATTERN]
#                        [--without-indexes] [--compare OTHER_RUNNER]
# The database velt_bench on the demo server (var/mariadb, port $CKSSTAT_DB_PORT) holds the
# N whole months (3) before the current one and the current one so far, --per-day telegrams
# a day (33000: a million a month). It is filled once (about 5 minutes) and reused by later
# runs, also on later days, until --regenerate; the periods come from the data. Every report
# runs on the last whole month of the data and on that month's last day. Per report:
#   rows      telegrams received in the period
#   runner-s  the runner's build, best of --runs (3), timed alternately with the client
#   client-s  the same statements (--print-sql) sent by the mariadb client
#   ratio     runner-s / client-s
#   floor-s   one grouped pass over the rows of each side the statements read (received by
#             r_date, sent by s_date), reading the tlg columns those statements name
#   x-floor   runner-s / floor-s
# and per period a line "all" with the sums of the reports timed and their ratio.
# The indexes of schema/indexes.sql are in place unless --without-indexes drops them (the
# next run without it adds them back, about a minute). For the run, the server's buffer
# pool is grown to hold tlg with its indexes, as a real server holds the months it reports on.
# --compare OTHER_RUNNER runs another build of the runner (e.g. with the previous statements)
# in place of the client and compares both CSV outputs byte for byte: the table then shows
# other-s, the ratio and "same" or "DIFFERS"; differing outputs are kept in var/bench/ and
# the exit code is 1.
set -euo pipefail
shopt -s inherit_errexit
repo=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 [--months N] [--per-day N] [--regenerate] [--runs N] [--only PATTERN] [--without-indexes] [--compare OTHER_RUNNER]"
months=3 per_day=33000 regenerate=0 runs=3 only= indexes=1 other=
while [ $# -gt 0 ]; do
  case $1 in
    --months) months=${2:?$usage}; shift 2 ;;
    --per-day) per_day=${2:?$usage}; shift 2 ;;
    --regenerate) regenerate=1; shift ;;
    --runs) runs=${2:?$usage}; shift 2 ;;
    --only) only=${2:?$usage}; shift 2 ;;   # the reports whose line name matches (grep -E)
    --without-indexes) indexes=0; shift ;;
    --compare) other=$(realpath "${2:?$usage}"); shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ -z "$other" ] || [ -x "$other" ] || { echo "$0: $other is not a runner" >&2; exit 2; }
db=velt_bench
port=${CKSSTAT_DB_PORT:-33306}
keep=$repo/var/bench
started=$SECONDS

"$repo/scripts/build.sh" >/dev/null
"$repo/scripts/db.sh" start >/dev/null
admin() { "$repo/scripts/db.sh" sql -N "$@"; }

# Data: made again only when asked or when they do not cover the months wanted.
index_names=$(grep -ioP 'add index if not exists \K\w+' "$repo/schema/indexes.sql")
drop_indexes() { for name in $index_names; do admin "$db" -e "alter table tlg drop index if exists $name"; done; }
first_wanted() { date -d "$(date -d "$1" +%Y-%m-01) -$months month" +%F; }
span=$(admin -e "select min(r_date), max(r_date) from $db.tlg" 2>/dev/null || true)
if [ "$regenerate" = 1 ] || [ -z "$span" ] || [ "${span%%[[:space:]]*}" = NULL ] ||
   [[ ${span%%[[:space:]]*} > $(first_wanted "${span##*[[:space:]]}") ]]; then
  first=$(first_wanted today)
  days=$(( ($(date -d "$(date +%F)" +%s) - $(date -d "$first" +%s)) / 86400 + 1 ))
  echo "generating $days days x $per_day telegrams into $db (once; a few minutes)"
  "$repo/scripts/db.sh" demo --db "$db" --days "$days" --per-day "$per_day" --force >/dev/null
  # Filled in no order of date, the indexes were left with pages half full: built anew
  # below, they are as compact as on a site that applied them to its table.
  drop_indexes
fi

# The site's indexes: db.sh adds those missing; without them, those present go.
if [ "$indexes" = 1 ]; then
  "$repo/scripts/db.sh" create-db "$db" >/dev/null
else
  drop_indexes
fi

# A real server keeps the months its reports read in memory, which the demo server's
# 512 MB buffer pool cannot for three months: for the run it is grown to hold tlg with
# its indexes, and set back at the end.
pool=$(admin -e "select @@innodb_buffer_pool_size")
admin -e "set global innodb_buffer_pool_size = (
            select cast(greatest($pool, ceil((data_length + index_length) * 1.25 / power(2, 27)) * power(2, 27)) as unsigned)
            from information_schema.tables where table_schema = '$db' and table_name = 'tlg')"
trap 'admin -e "set global innodb_buffer_pool_size = $pool"' EXIT

eval "$("$repo/scripts/db.sh" secrets)"
export CKSSTAT_PASSWORD CKSSTAT_SETTINGS=/dev/null
runner() { "$repo/build/bin/cksstat-report" --host 127.0.0.1 --port "$port" --database "$db" "$@"; }
other_runner() { "$other" --host 127.0.0.1 --port "$port" --database "$db" "$@"; }
client() { mariadb --no-defaults --host 127.0.0.1 --port "$port" --user veltstat \
             --password="$CKSSTAT_PASSWORD" --default-character-set=utf8mb4 "$db" "$@"; }

# Seconds a command takes; a failing command ends the bench.
seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null || { echo "$0: failed: $*" >&2; exit 1; }
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc
}
smaller() { echo "if ($1 < $2) $1 else $2" | bc; }
# Best of --runs of two commands given as two function names, run alternately so that
# a busy moment of the machine weighs on both alike; prints both.
best_of_both() {
  local a=999 b=999 i
  for ((i = 0; i < runs; i++)); do
    a=$(smaller "$(seconds "$1")" "$a")
    b=$(smaller "$(seconds "$2")" "$b")
  done
  echo "$a $b"
}
best_of() {
  local best=999 i
  for ((i = 0; i < runs; i++)); do best=$(smaller "$(seconds "$@")" "$best"); done
  echo "$best"
}

tlg_columns=$(client -N -e "select group_concat(column_name separator '|') from information_schema.columns
                            where table_schema = database() and table_name = 'tlg' and column_name <> 'id'")
# The tlg columns named by the statements of FILE that read SIDE (r or s), on one line.
side_columns() {
  awk 'BEGIN { RS = ";\n" } !/^--/ { gsub(/\n/, " "); print }' "$2" |
    { grep -iwE "${1}_date" || true; } | { grep -iowE "$tlg_columns" || true; } |
    tr '[:upper:]' '[:lower:]' | sort -u | paste -sd' '
}
# Sets floor to the seconds of one grouped pass over the period's rows of each side the
# statements of FILE read, reading the columns they name; "-" when they read no telegram.
declare -A floors  # by side, period and columns: reports reading alike share one
floor_for() {
  local file=$1 from=$2 to=$3 side columns counts key c
  floor=-
  for side in r s; do
    columns=$(side_columns "$side" "$file")
    [ -n "$columns" ] || continue
    key="$side $from $to $columns" counts=
    for c in $columns; do counts+=", count($c)"; done
    [ -n "${floors[$key]:-}" ] ||
      floors[$key]=$(best_of client -e "select ${side}_zone, ${side}_direct, count(*)$counts from tlg
                                        where ${side}_date between '$from' and '$to' group by 1, 2")
    floor=$(echo "${floor/#-/0} + ${floors[$key]}" | bc)
  done
}

last=$(client -N -e "select max(r_date) from tlg")
month_from=$(date -d "${last:0:7}-01 -1 month" +%F)
month_to=$(date -d "${last:0:7}-01 -1 day" +%F)
day=$month_to
echo "tlg: $(client -N -e "select concat(count(*), ' telegrams ', min(r_date), '..', max(r_date)) from tlg");" \
     "indexes of schema/indexes.sql: $([ "$indexes" = 1 ] && echo with || echo without) ($(echo $index_names));" \
     "buffer pool $(( $(admin -e "select @@innodb_buffer_pool_size") >> 20 )) MB;" \
     "best of $runs; load $(cut -d' ' -f1-3 /proc/loadavg)"

work=$(mktemp -d)
trap 'rm -rf "$work"; admin -e "set global innodb_buffer_pool_size = $pool"' EXIT
differ=0
if [ -n "$other" ]; then
  printf '%-22s %-22s %8s %9s %9s %7s %s\n' report period rows runner-s other-s ratio output
else
  printf '%-22s %-22s %8s %9s %9s %7s %9s %7s\n' report period rows runner-s client-s ratio floor-s x-floor
fi
# Sums by period of the reports timed, so that the runner's ratio shows through the noise.
declare -A sum_runner sum_second
add_to_sums() {
  sum_runner[$period]=$(echo "${sum_runner[$period]:-0} + $1" | bc)
  sum_second[$period]=$(echo "${sum_second[$period]:-0} + $2" | bc)
}
print_sums() {
  [ -n "${sum_runner[$period]:-}" ] || return 0
  printf '%-22s %-22s %8s %9.3f %9.3f %7.2f\n' "all ($period)" "" "" "${sum_runner[$period]}" \
    "${sum_second[$period]}" "$(echo "${sum_runner[$period]} / ${sum_second[$period]}" | bc -l)"
}
bench() {
  local name=$1 from=$2 to=$3; shift 3
  [ -z "$only" ] || grep -qE -- "$only" <<<"$name" || return 0
  local args=("$@") rows runner_s second_s
  rows=$(client -N -e "select count(*) from tlg where r_date between '$from' and '$to'")
  if [ -n "$other" ]; then
    this_build() { runner "${args[@]}" --csv "$work/this.csv"; }
    other_build() { other_runner "${args[@]}" --csv "$work/other.csv"; }
    read -r runner_s second_s <<<"$(best_of_both this_build other_build)"
    add_to_sums "$runner_s" "$second_s"
    local output=same file=${name//[^A-Za-z0-9]/_}
    if ! cmp -s "$work/this.csv" "$work/other.csv"; then
      mkdir -p "$keep"
      cp "$work/this.csv" "$keep/$file.this.csv"
      cp "$work/other.csv" "$keep/$file.other.csv"
      output="DIFFERS (var/bench/$file.this.csv, $file.other.csv)" differ=1
    fi
    printf '%-22s %-22s %8s %9.3f %9.3f %7.2f %s\n' "$name" "$from..$to" "$rows" "$runner_s" "$second_s" \
      "$(echo "$runner_s / $second_s" | bc -l)" "$output"
    return
  fi
  runner "${args[@]}" --print-sql >"$work/statements.sql"
  this_build() { runner "${args[@]}" --csv /dev/null; }
  by_client() { client <"$work/statements.sql"; }
  read -r runner_s second_s <<<"$(best_of_both this_build by_client)"
  add_to_sums "$runner_s" "$second_s"
  floor_for "$work/statements.sql" "$from" "$to"
  local vs_floor=-
  if [ "$floor" != - ]; then
    vs_floor=$(printf '%.1f' "$(echo "$runner_s / $floor" | bc -l)")
    floor=$(printf '%.3f' "$floor")
  fi
  printf '%-22s %-22s %8s %9.3f %9.3f %7.2f %9s %7s\n' "$name" "$from..$to" "$rows" "$runner_s" "$second_s" \
    "$(echo "$runner_s / $second_s" | bc -l)" "$floor" "$vs_floor"
}

# Each report on the month, then on its last day.
for period in month day; do
  if [ $period = month ]; then f=$month_from t=$month_to; else f=$day t=$day; fi
  bench "planstat ($period)" "$f" "$t" planstat --from "$f" --to "$t"
  bench "daystat ($period)" "$f" "$t" daystat --date "$f" --to "$t"
  bench "pindex ($period)" "$f" "$t" pindex --date "$f" --to "$t"
  bench "breaks ($period)" "$f" "$t" breaks --date "$f" --to "$t"
  bench "zonestat zones ($period)" "$f" "$t" zonestat --from "$f" --to "$t" --tab zones
  bench "zonestat dirs ($period)" "$f" "$t" zonestat --from "$f" --to "$t" --tab directions
  bench "vzr ($period)" "$f" "$t" vzr --period "$period" --date "$f"
  bench "grouping ($period)" "$f" "$t" grouping --from "$f" --to "$t"
  bench "slowed ($period)" "$f" "$t" slowed --from "$f" --to "$t"
  bench "other ($period)" "$f" "$t" other --date "$f" --to "$t" --objects all,205094,205094/01
  bench "lux ($period)" "$f" "$t" lux --date "$f" --to "$t"
  bench "inter2at ($period)" "$f" "$t" inter2at --date "$f" --to "$t" --group days
  bench "onlyrus ($period)" "$f" "$t" onlyrus --date "$f" --to "$t"
  bench "countries ($period)" "$f" "$t" countries --date "$f" --to "$t"
  bench "intl2 ($period)" "$f" "$t" intl2 --date "$f" --to "$t"
  bench "index ($period)" "$f" "$t" index --date "$f" --to "$t"
  bench "form4 ($period)" "$f" "$t" form4 --period "$period" --date "$f"
  bench "typecat ($period)" "$f" "$t" typecat --period "$period" --date "$f"
  bench "direxchange ($period)" "$f" "$t" direxchange --period "$period" --date "$f" --zone 141
  bench "transit ($period)" "$f" "$t" transit --period "$period" --date "$f"
  print_sums
done
echo "bench done in $((SECONDS - started)) s"
exit "$differ"
