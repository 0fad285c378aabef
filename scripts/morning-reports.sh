#!/usr/bin/env bash
# The morning's reports for a scheduled run (docs/scheduled/cksstat-morning.service):
# yesterday's exchange by channel and the general statistics of yesterday's month
# up to yesterday, as workbooks in OUTDIR:
#   OUTDIR/daystat-YYYY-MM-DD.xlsx   (yesterday)
#   OUTDIR/planstat-YYYY-MM.xlsx     (the month so far; on the 1st the whole last month)
#
#   morning-reports.sh [--today YYYY-MM-DD] [--runner PATH] [--dry-run] OUTDIR [-- RUNNER OPTIONS]
#
# --today     the day to count back from (default: today)
# --runner    cksstat-report to run (default: the one on PATH)
# --dry-run   print the runner's command lines instead of running them
# Options after -- go to the runner before the report (e.g. --host db.example).
#
# The password comes from the file named by CKSSTAT_PASSWORD_FILE (readable by its
# owner only), never from the command line. Exit codes follow the runner's:
# 0 both written; 1 the server, the office or the disk failed (try again later);
# 2 a fault of the set-up (bad arguments, no password file named, OUTDIR unusable).
set -uo pipefail

die() { echo "morning-reports: $*" >&2; exit 2; }

today=$(date +%F)
runner=cksstat-report
dry_run=0
outdir=""
runner_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --today) [ $# -ge 2 ] || die "--today needs a date"; today=$2; shift 2 ;;
    --runner) [ $# -ge 2 ] || die "--runner needs a path"; runner=$2; shift 2 ;;
    --dry-run) dry_run=1; shift ;;
    --) shift; runner_options=("$@"); break ;;
    -*) die "unknown option $1" ;;
    *) [ -z "$outdir" ] || die "one OUTDIR only"; outdir=$1; shift ;;
  esac
done
[ -n "$outdir" ] ||
  die "usage: morning-reports.sh [--today YYYY-MM-DD] [--runner PATH] [--dry-run] OUTDIR [-- RUNNER OPTIONS]"
[[ $today =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && [ "$(date -d "$today" +%F 2>/dev/null)" = "$today" ] ||
  die "--today needs a date YYYY-MM-DD, not $today"

yesterday=$(date -d "$today -1 day" +%F)
month_start=${yesterday:0:8}01

# Calls "$@" with the runner's arguments of each report.
each_report() {
  "$@" daystat --date "$yesterday" --workbook "$outdir/daystat-$yesterday.xlsx"
  "$@" planstat --from "$month_start" --to "$yesterday" --workbook "$outdir/planstat-${yesterday:0:7}.xlsx"
}

show() {
  local line
  line=$(printf '%q ' "$runner" "${runner_options[@]}" "$@")
  echo "${line% }"
}

status=0
run() {
  "$runner" "${runner_options[@]}" "$@"
  case $? in
    0) ;;
    2) status=2 ;;
    *) [ "$status" -eq 2 ] || status=1 ;;
  esac
}

if [ "$dry_run" -eq 1 ]; then
  each_report show
  exit 0
fi
[ -n "${CKSSTAT_PASSWORD_FILE:-}" ] || die "CKSSTAT_PASSWORD_FILE names no password file"
mkdir -p "$outdir" && [ -w "$outdir" ] || die "cannot write into $outdir"
each_report run
exit "$status"
