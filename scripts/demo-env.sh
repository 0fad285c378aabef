# Sourced by demo.sh and screenshots.sh: starts the private demo server, fills it
# (generator options as arguments) and exports the settings and passwords of the demo.
#   prepare_demo [--zone Z] [--days N] [--per-day N] [--seed N] [--force]
prepare_demo() {
  "$repo/scripts/db.sh" start
  "$repo/scripts/db.sh" demo "$@"
  eval "$("$repo/scripts/db.sh" secrets)"

  # The demo has settings of its own, so a real installation's settings stay untouched.
  # The window's last place ([Window]) is kept from the previous run.
  settings="$repo/var/demo.ini"
  local window
  window=$(awk '/^\[/{keep=($0=="[Window]")} keep' "$settings" 2>/dev/null || true)
  cat >"$settings" <<INI
[Connection]
Host=127.0.0.1
Port=${CKSSTAT_DB_PORT:-33306}
Database=velt
EditorUser=$CKSSTAT_EDITOR_USER

$window
INI
  export CKSSTAT_SETTINGS="$settings" CKSSTAT_PASSWORD CKSSTAT_EDITOR_PASSWORD
}
