# Sourced by demo.sh and screenshots.sh: starts the private demo server, fills it
# (generator options as arguments) and exports the settings and passwords of the demo.
# With demo_replica=1 the reports read on a replica of it (port + 2, var/mariadb-replica).
#   prepare_demo [--zone Z] [--days N] [--per-day N] [--seed N] [--force]
prepare_demo() {
  "$repo/scripts/db.sh" start
  "$repo/scripts/db.sh" demo "$@"
  eval "$("$repo/scripts/db.sh" secrets)"
  local port=${CKSSTAT_DB_PORT:-33306} reports=
  if [ "${demo_replica:-0}" = 1 ]; then
    "$repo/scripts/db.sh" start-replica --dir "$repo/var/mariadb-replica" --port $((port + 2)) \
      --primary "$repo/var/mariadb"
    reports=$(printf '[Reports]\nHost=127.0.0.1\nPort=%s' $((port + 2)))
  fi

  # The demo has settings of its own, so a real installation's settings stay untouched.
  # The window's last place ([Window]) and the folder last saved to ([Files]) are kept
  # from the previous run.
  settings="$repo/var/demo.ini"
  local window
  window=$(awk '/^\[/{keep=($0=="[Window]" || $0=="[Files]")} keep' "$settings" 2>/dev/null || true)
  cat >"$settings" <<INI
[Connection]
Host=127.0.0.1
Port=$port
Database=velt
EditorUser=$CKSSTAT_EDITOR_USER

$reports

$window
INI
  export CKSSTAT_SETTINGS="$settings" CKSSTAT_PASSWORD CKSSTAT_EDITOR_PASSWORD
}
