#!/usr/bin/env bash
# Two logins of one account on two displays export at the same time, by the keys a
# user presses: each workbook opens in an office of that program's own, on its own
# display. Then each program is ended by SIGTERM (a logout): the office whose workbook
# the user closed goes with its program; the one showing an unsaved workbook stays,
# left to the user, and the other program's office is never touched.
#   own_office_test.sh BINDIR DBDIR PORT WORKDIR
# WORKDIR holds the settings and the pool of office profiles (XDG_CACHE_HOME).
set -uo pipefail
bin=$1 dbdir=$2 port=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
db=t_own_office
uid=$(id -u)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
sql() { bash "$here/../scripts/db.sh" sql --dir "$dbdir" "$@"; }

servers=() programs=()
cleanup() {
  kill "${programs[@]}" "${servers[@]}" 2>/dev/null
  pkill -f "UserInstallation=file://$work/"
  sql <<<"drop database if exists $db"
  rm -rf "$work"
}
trap cleanup EXIT
rm -rf "$work" && mkdir -p "$work"

sql <<<"drop database if exists $db"
bash "$here/../scripts/db.sh" create-db "$db" --dir "$dbdir" >/dev/null
sql "$db" <"$here/data/daily_fixture.sql"
eval "$(bash "$here/../scripts/db.sh" secrets --dir "$dbdir")"
printf '[Connection]\nHost=127.0.0.1\nPort=%s\nDatabase=%s\n' "$port" "$db" >"$work/settings.ini"
export CKSSTAT_SETTINGS="$work/settings.ini" XDG_CACHE_HOME="$work/cache"
unset QT_QPA_PLATFORM

# Polls a condition for up to $1 seconds.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A virtual display of its own (Xvfb picks a free number); its name, e.g. ":12", in $display.
start_display() {
  local number="$work/display-$1"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  servers+=($!)
  within 10 test -s "$number" || return 1
  display=":$(head -1 "$number")"
}

# The processes of the office a program started: its pipe names the user and the program.
offices_of() { pgrep -f "pipe,name=cksstat-$uid-$1-"; }
has_office() { [ -n "$(offices_of "$1")" ]; }
calc_windows() { xwininfo -display "$1" -root -tree | grep -c 'LibreOffice Calc'; }
shows_calc() { [ "$(calc_windows "$1")" -ge 1 ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# The morning report by keys alone: the menu (F10) opens the first report window,
# 30.08.2024 is typed into its date, F5 builds, Tab reaches "Печатать", Space exports.
export_by_keys() {
  local display=$1 program=$2 window
  window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$program" | head -1)
  DISPLAY=$display xdotool windowfocus --sync "$window"
  DISPLAY=$display xdotool key --delay 200 F10 Return Return
  sleep 2
  DISPLAY=$display xdotool type --delay 100 30082024
  DISPLAY=$display xdotool key F5
  sleep 4
  DISPLAY=$display xdotool key --delay 200 Tab Tab Tab space
}

start_display a && display_a=$display && start_display b && display_b=$display || { echo "FAIL: no Xvfb"; exit 1; }
for display in "$display_a" "$display_b"; do
  DISPLAY=$display "$bin/cksstat" >"$work/program${display#:}.log" 2>&1 &
  programs+=($!)
done
a=${programs[0]} b=${programs[1]}
# Each program makes its office ready once connected, as it does for a user.
within 60 has_office "$a" || fail "program on $display_a started no office"
within 60 has_office "$b" || fail "program on $display_b started no office"

export_by_keys "$display_a" "$a" &
keys_a=$!
export_by_keys "$display_b" "$b" &
wait $keys_a $!
within 60 shows_calc "$display_a" || fail "no workbook on $display_a"
within 60 shows_calc "$display_b" || fail "no workbook on $display_b"
[ "$(calc_windows "$display_a")" -eq 1 ] || fail "$(calc_windows "$display_a") workbooks on $display_a"
[ "$(calc_windows "$display_b")" -eq 1 ] || fail "$(calc_windows "$display_b") workbooks on $display_b"
for pair in "$a$display_a" "$b$display_b"; do
  program=${pair%%:*} display=:${pair#*:}
  for office in $(offices_of "$program"); do
    shown=$(tr '\0' '\n' <"/proc/$office/environ" | sed -n 's/^DISPLAY=//p')
    [ "$shown" = "$display" ] || fail "office $office of the program on $display shows on '$shown'"
  done
done
[ -z "$(comm -12 <(offices_of "$a" | sort) <(offices_of "$b" | sort))" ] || fail "the programs share an office"

# The user on display A closes the workbook without saving (through the office's own
# interface here); then a logout ends that program: its office, now idle, goes too.
pipe_a=$(tr '\0' '\n' <"/proc/$(offices_of "$a" | head -1)/cmdline" | sed -n 's/^--accept=pipe,name=\([^;]*\);.*/\1/p')
/usr/bin/python3 - "$pipe_a" <<'PY' || fail "the workbook on $display_a was not closed"
import sys, uno
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
office = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
desktop = office.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", office)
books = desktop.getComponents().createEnumeration()
while books.hasMoreElements():
    books.nextElement().close(True)
PY
within 10 bash -c "! xwininfo -display $display_a -root -tree | grep -q 'LibreOffice Calc'" ||
  fail "the workbook on $display_a is still shown"
offices_a=$(offices_of "$a")
kill -TERM "$a"
within 20 gone "$a" || fail "the program on $display_a did not end on SIGTERM"
for office in $offices_a; do
  within 10 gone "$office" || fail "the idle office $office of the ended program still runs"
done
has_office "$b" && shows_calc "$display_b" || fail "the other program's office went too"

# A logout while the workbook on display B is unsaved: the program ends, its office stays.
offices_b=$(offices_of "$b")
kill -TERM "$b"
within 20 gone "$b" || fail "the program on $display_b did not end on SIGTERM"
sleep 2
for office in $offices_b; do gone "$office" && fail "the office $office showing an unsaved workbook was ended"; done
shows_calc "$display_b" || fail "the unsaved workbook on $display_b went"

[ $failures -eq 0 ] && echo "own office test passed"
exit $((failures > 0))
