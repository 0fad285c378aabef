#!/usr/bin/env bash
# scripts/morning-reports.sh: the days it asks for, and the exit code it makes of the runner's.
#   morning_reports_test.sh PATH/morning-reports.sh UNIT_DIR
set -uo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# today | yesterday's daystat | planstat from .. to, and the month's file
while IFS='|' read -r today day from to month; do
  expected="R daystat --date $day --workbook /out/daystat-$day.xlsx
R planstat --from $from --to $to --workbook /out/planstat-$month.xlsx"
  actual=$(bash "$script" --runner R --dry-run --today "$today" /out)
  [ "$actual" = "$expected" ] || fail "today $today:"$'\n'"$actual"$'\n'"expected"$'\n'"$expected"
done <<'CASES'
2026-12-15|2026-12-14|2026-12-01|2026-12-14|2026-12
2026-12-02|2026-12-01|2026-12-01|2026-12-01|2026-12
2026-12-01|2026-11-30|2026-11-01|2026-11-30|2026-11
2027-01-01|2026-12-31|2026-12-01|2026-12-31|2026-12
2024-03-01|2024-02-29|2024-02-01|2024-02-29|2024-02
2023-03-01|2023-02-28|2023-02-01|2023-02-28|2023-02
CASES

for bad in 2024-02-30 2024-2-3 yesterday ""; do
  bash "$script" --runner R --dry-run --today "$bad" /out >/dev/null 2>&1
  code=$?
  [ $code -eq 2 ] || fail "--today '$bad' exit $code, expected 2"
done
# Connection options reach the runner before the report; a folder with blanks stays one word.
actual=$(bash "$script" --runner R --dry-run --today 2026-12-15 "/my out" -- --host db | head -1)
[ "$actual" = 'R --host db daystat --date 2026-12-14 --workbook /my\ out/daystat-2026-12-14.xlsx' ] ||
  fail "options: $actual"

# A runner that ends each report with the code given for it and logs what it was given.
cat >"$work/runner" <<'RUNNER'
#!/usr/bin/env bash
echo "$* | password file $CKSSTAT_PASSWORD_FILE" >>"$FAKE_LOG"
case $1 in daystat) exit "$FAKE_DAYSTAT" ;; planstat) exit "$FAKE_PLANSTAT" ;; esac
exit 99
RUNNER
chmod +x "$work/runner"
export FAKE_LOG="$work/log" CKSSTAT_PASSWORD_FILE="$work/password"
# daystat planstat -> the script's exit code; both reports are tried whatever the first did
while read -r daystat planstat expected; do
  : >"$FAKE_LOG"
  FAKE_DAYSTAT=$daystat FAKE_PLANSTAT=$planstat bash "$script" --runner "$work/runner" --today 2026-12-15 "$work/out"
  code=$?
  [ $code -eq "$expected" ] || fail "runner codes $daystat $planstat: exit $code, expected $expected"
  [ "$(wc -l <"$FAKE_LOG")" -eq 2 ] || fail "runner codes $daystat $planstat: not both reports run"
done <<'CASES'
0 0 0
1 0 1
0 1 1
0 2 2
2 1 2
1 2 2
3 0 1
CASES
grep -qxF "daystat --date 2026-12-14 --workbook $work/out/daystat-2026-12-14.xlsx | password file $work/password" \
  "$FAKE_LOG" ||
  fail "runner arguments: $(cat "$FAKE_LOG")"
[ -d "$work/out" ] || fail "the folder was not made"

# No password file named: a set-up fault (2), and the runner is not started.
: >"$FAKE_LOG"
env -u CKSSTAT_PASSWORD_FILE FAKE_DAYSTAT=0 FAKE_PLANSTAT=0 \
  bash "$script" --runner "$work/runner" "$work/out" 2>/dev/null
code=$?
[ $code -eq 2 ] || fail "no password file: exit $code, expected 2"
[ ! -s "$FAKE_LOG" ] || fail "no password file: the runner ran"

# The example units as systemd reads them (warnings count too), the script in the packaged place.
units=$2
mkdir -p "$work/units" "$work/run"
sed "s|/usr/share/cksstat/morning-reports.sh|$script|" "$units/cksstat-morning.service" \
  >"$work/units/cksstat-morning.service"
cp "$units/cksstat-morning.timer" "$work/units/"
grep -q '^ExecStart=/usr/share/cksstat/morning-reports.sh ' "$units/cksstat-morning.service" || fail "ExecStart"
verified=$(cd "$work/units" && XDG_RUNTIME_DIR="$work/run" systemd-analyze verify --user \
           ./cksstat-morning.timer ./cksstat-morning.service 2>&1)
[ $? -eq 0 ] && [ -z "$verified" ] || fail "systemd-analyze verify: $verified"

[ $failures -eq 0 ] && echo "morning-reports test passed"
exit $((failures > 0))
