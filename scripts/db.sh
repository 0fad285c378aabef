#!/usr/bin/env bash
# Private MariaDB instance for developing, testing and demonstrating cksstat.
#
#   db.sh start     [--dir DIR] [--port PORT]
#   db.sh start-replica --dir DIR --port PORT --primary DIR [--db velt]
#                   (a read-only replica of that database of the server in
#                   --primary, made anew from it on every start)
#   db.sh stop      [--dir DIR]
#   db.sh create-db NAME [--dir DIR] [--client-net HOSTS]
#   db.sh secrets   [--dir DIR]        (prints export lines, for eval)
#   db.sh demo      [--dir DIR] [--db velt] [--zone 205] [--days 92]
#                   [--per-day 3000] [--seed 1] [--force]
#                   (made again when the zone, size, seed or day changed)
#   db.sh sql       [--dir DIR] [client options] [NAME]  (mariadb as admin)
#
# DIR defaults to <repo>/var/mariadb, PORT to $CKSSTAT_DB_PORT or 33306.
# Admin access is over DIR/mysqld.sock as the OS user (unix_socket auth).
# The server offers TLS with a certificate of a test CA made once per DIR:
# clients verify it with DIR/tls/ca.pem (valid for 127.0.0.1 and localhost).
# The accounts may connect from HOSTS, comma-separated account host patterns
# (e.g. 10.1.2.%), default $CKSSTAT_CLIENT_NET or 127.0.0.1,localhost.
# Account passwords come from $CKSSTAT_PASSWORD (veltstat) and
# $CKSSTAT_EDITOR_PASSWORD (editor $CKSSTAT_EDITOR_USER, default veltedit);
# missing ones are generated once and kept in DIR/secrets.env (mode 600).
# A server started here writes a binary log (GTID, row format) for its replicas.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
schema=$repo/schema

die() { echo "db.sh: $*" >&2; exit 1; }
usage() { sed -n '2,25p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit "${1:-0}"; }

cmd=${1:-}; [ $# -gt 0 ] && shift
dir=$repo/var/mariadb
port=${CKSSTAT_DB_PORT:-33306}
db=velt zone=205 days=92 per_day=3000 seed=1 force=0 primary=
client_net=${CKSSTAT_CLIENT_NET:-127.0.0.1,localhost}
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --force) force=1; shift; continue ;;
    -h|--help) usage ;;
    --dir|--port|--db|--zone|--days|--per-day|--seed|--client-net|--primary)
      [ $# -ge 2 ] || die "$1 needs a value" ;;
    -*) [ "$cmd" = sql ] || die "unknown option $1"; args+=("$1"); shift; continue ;;
    *) args+=("$1"); shift; continue ;;
  esac
  case $1 in
    --dir) dir=$2 ;; --port) port=$2 ;; --db) db=$2 ;; --zone) zone=$2 ;;
    --days) days=$2 ;; --per-day) per_day=$2 ;; --seed) seed=$2 ;; --client-net) client_net=$2 ;;
    --primary) primary=$2 ;;
  esac
  shift 2
done
dir=$(realpath -m "$dir")
data=$dir/data sock=$dir/mysqld.sock pidf=$dir/mysqld.pid log=$dir/error.log
secrets=$dir/secrets.env tls=$dir/tls
admin=$(id -un)
rootopt=(); [ "$(id -u)" = 0 ] && rootopt=(--user=root)
wait_max=${CKSSTAT_DB_WAIT:-60}
# A primary writes the binary log that replicas read (row events: the reports'
# temporary tables stay out of it); start-replica gives a replica its own role.
role=(--log-bin=mariadb-bin --server-id=1 --binlog-format=ROW --binlog-expire-logs-seconds=86400)

is_int() { [[ $1 =~ ^[0-9]+$ ]] || die "$2 must be a number, got '$1'"; }
is_name() { [[ $1 =~ ^[A-Za-z0-9_]+$ ]] || die "bad $2 name '$1'"; }
client() { mariadb --no-defaults --socket="$sock" --user="$admin" --default-character-set=utf8mb4 "$@"; }
# Runs the client with its output kept in LOG; a failure ends the script with one
# line: what failed, the client's last message, and where the whole log is.
logged_client() {
  local what=$1 log=$2; shift 2
  client "$@" >"$log" 2>&1 && return
  die "$what failed: $(grep -m1 -E '^ERROR' "$log" || tail -n 1 "$log") (log: $log)"
}
answers() { mariadb-admin --no-defaults --socket="$sock" --user="$admin" --connect-timeout=2 ping >/dev/null 2>&1; }
alive() { [ -s "$pidf" ] && kill -0 "$(cat "$pidf")" 2>/dev/null; }
need_server() { answers || die "no server on $sock (run: db.sh start --dir $dir)"; }
sqlq() { local s=${1//\\/\\\\}; printf '%s' "${s//\'/\\\'}"; }

# A test CA and a server certificate signed by it, made once per DIR.
make_tls() {
  [ -s "$tls/server-cert.pem" ] && return
  command -v openssl >/dev/null || die "openssl not found (run scripts/setup.sh)"
  mkdir -p "$tls"
  local made=$tls.new; rm -rf "$made"; mkdir -m 700 "$made"
  ( cd "$made"
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=cksstat test CA" \
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
      -keyout ca-key.pem -out ca.pem
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server-key.pem -out server.csr
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n' >server.ext
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -days 3650 \
      -extfile server.ext -out server-cert.pem
    rm -f server.csr server.ext ca.srl
  ) >"$dir/tls.log" 2>&1 || die "making the test certificates failed: $(tail -n 1 "$dir/tls.log") (log: $dir/tls.log)"
  chmod 755 "$made"; chmod 644 "$made/ca.pem" "$made/server-cert.pem"
  rm -rf "$tls"; mv "$made" "$tls"
}

find_server() {
  command -v mariadbd || { [ -x /usr/sbin/mariadbd ] && echo /usr/sbin/mariadbd; } || die "mariadbd not found"
}

start() {
  is_int "$port" --port
  log_from=$(stat -c %s "$log" 2>/dev/null || echo 0)
  if answers || alive; then
    wait_ready || die "a server is running in $dir but does not answer (see $log)"
    echo "MariaDB already running in $dir (port $(client -N -e 'select @@port'))"
    return
  fi
  mkdir -p "$dir" "$dir/tmp"
  if [ ! -d "$data/mysql" ]; then
    echo "initialising $data"
    mkdir -p "$data"
    mariadb-install-db --no-defaults --datadir="$data" --auth-root-authentication-method=socket \
      --auth-root-socket-user="$admin" --skip-test-db "${rootopt[@]}" >"$dir/install.log" 2>&1 \
      || die "mariadb-install-db failed: $(tail -n 1 "$dir/install.log") (log: $dir/install.log)"
  fi
  make_tls
  local server; server=$(find_server)
  setsid nohup "$server" --no-defaults --datadir="$data" --socket="$sock" --pid-file="$pidf" \
    --log-error="$log" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --tmpdir="$dir/tmp" \
    --ssl-ca="$tls/ca.pem" --ssl-cert="$tls/server-cert.pem" --ssl-key="$tls/server-key.pem" \
    "${role[@]}" --innodb-buffer-pool-size=512M --innodb-log-file-size=256M \
    --innodb-flush-log-at-trx-commit=2 "${rootopt[@]}" </dev/null >/dev/null 2>&1 &
  if ! wait_ready; then
    local cause
    cause=$(tail -c +$((log_from + 1)) "$log" 2>/dev/null | grep -m1 -E '\[ERROR\]' | sed 's/.*\[ERROR\] *//')
    die "server did not start (or did not answer within ${wait_max}s)${cause:+: $cause} (log: $log)"
  fi
  # once here, so that parallel create-db calls all read the same file; a replica has none of its own
  [ -n "$primary" ] || load_secrets
  echo "MariaDB running in $dir (port $port, socket $sock)"
}

wait_ready() {
  local i
  for ((i = 0; i < wait_max * 4; i++)); do
    answers && return 0
    tail -c +$((log_from + 1)) "$log" 2>/dev/null | grep -q 'Aborting' && return 1
    sleep 0.25
  done
  return 1
}

stop() {
  if ! answers && ! alive; then echo "MariaDB not running in $dir"; return; fi
  local pid; pid=$(cat "$pidf" 2>/dev/null || true)
  mariadb-admin --no-defaults --socket="$sock" --user="$admin" shutdown 2>/dev/null \
    || { [ -n "$pid" ] && kill "$pid" 2>/dev/null; } || true
  local i
  for ((i = 0; i < wait_max * 4; i++)); do
    if [ -n "$pid" ]; then kill -0 "$pid" 2>/dev/null || break; else answers || break; fi
    sleep 0.25
  done
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && die "server $pid still running"
  echo "MariaDB stopped ($dir)"
}

# Passwords: environment first, then DIR/secrets.env, else a new random one.
secret_get() {
  local line; line=$(grep -m1 "^$1=" "$secrets" 2>/dev/null) || return 0
  eval "printf '%s' ${line#*=}"
}
new_password() { head -c 64 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | cut -c1-20; }
load_secrets() {
  pw=${CKSSTAT_PASSWORD:-$(secret_get CKSSTAT_PASSWORD)}
  editor=${CKSSTAT_EDITOR_USER:-$(secret_get CKSSTAT_EDITOR_USER)}
  epw=${CKSSTAT_EDITOR_PASSWORD:-$(secret_get CKSSTAT_EDITOR_PASSWORD)}
  pw=${pw:-$(new_password)} editor=${editor:-veltedit} epw=${epw:-$(new_password)}
  is_name "$editor" "editor account"
  mkdir -p "$dir"
  local content tmp
  content=$(printf 'CKSSTAT_PASSWORD=%q\nCKSSTAT_EDITOR_USER=%q\nCKSSTAT_EDITOR_PASSWORD=%q' \
    "$pw" "$editor" "$epw")
  [ -f "$secrets" ] && [ "$(cat "$secrets")" = "$content" ] && return
  # A file of its own per call: tests create databases in parallel.
  tmp=$(umask 077; mktemp "$secrets.XXXXXX")
  printf '%s\n' "$content" >"$tmp"
  mv "$tmp" "$secrets"
}

create_db() {
  local name=${1:?}
  is_name "$name" database; need_server; load_secrets
  local created=$dir/create-$name.log
  logged_client "creating database $name" "$created" \
    -e "create database if not exists \`$name\` character set cp1251 collate cp1251_general_ci"
  logged_client "the schema of $name" "$created" "$name" <"$schema/switching.sql"
  logged_client "the schema of $name" "$created" "$name" <"$schema/owned.sql"
  logged_client "the indexes of $name" "$created" "$name" <"$schema/indexes.sql"
  local hosts h
  IFS=, read -ra hosts <<<"$client_net"
  [ ${#hosts[@]} -gt 0 ] || die "--client-net names no host"
  for h in "${hosts[@]}"; do
    [[ $h =~ ^[A-Za-z0-9_.%:-]+$ ]] || die "bad --client-net host pattern '$h'"
  done
  {
    local u p
    # Accounts open to any host, as earlier versions made them, go unless asked for.
    [[ ,$client_net, == *,%,* ]] || echo "DROP USER IF EXISTS 'veltstat'@'%', '$editor'@'%';"
    for h in "${hosts[@]}"; do
      for u in veltstat "$editor"; do
        if [ "$u" = veltstat ]; then p=$(sqlq "$pw"); else p=$(sqlq "$epw"); fi
        echo "CREATE USER IF NOT EXISTS '$u'@'$h' IDENTIFIED BY '$p';"
        echo "ALTER USER '$u'@'$h' IDENTIFIED BY '$p';"
      done
      sed -e "s/\`velt\`/\`$name\`/g" -e "s/\`velteditor\`/\`$editor\`/g" \
        -e "s/@CLIENT_NET@/$h/g" "$schema/grants.sql"
    done
  } | logged_client "the accounts of $name" "$created"
  echo "database $name ready (accounts veltstat, $editor from ${client_net//,/, })"
}

# Waits until both replication threads of the server run; false when one stopped with an error.
wait_replicating() {
  local i status
  for ((i = 0; i < wait_max * 4; i++)); do
    status=$(client -e 'show replica status\G')
    if grep -q 'Slave_IO_Running: Yes' <<<"$status" && grep -q 'Slave_SQL_Running: Yes' <<<"$status"; then return 0; fi
    grep -Eq 'Last_(IO|SQL)_Errno: [1-9]' <<<"$status" && break
    sleep 0.25
  done
  replication_error=$(grep -E 'Last_(IO|SQL)_Error: .' <<<"$status" | head -n 1 | sed 's/^ *//')
  return 1
}

# A read-only replica of database $db of the server in --primary, replicating by
# GTID, with the reporting account only (its password is the primary's). It is
# made anew on every start: a snapshot of the database, when it exists, and the
# primary's changes from the snapshot's position on.
start_replica() {
  [ -n "$primary" ] || die "start-replica needs --primary DIR (the folder of the primary server)"
  is_name "$db" database; is_int "$port" --port
  local pdir psock
  pdir=$(realpath -m "$primary") psock=$(realpath -m "$primary")/mysqld.sock
  [ "$pdir" != "$dir" ] || die "--dir and --primary name the same folder"
  sock=$psock answers || die "no primary server on $psock (run: db.sh start --dir $pdir)"
  [ "$(sock=$psock client -N -e 'select @@log_bin')" = 1 ] ||
    die "the primary in $pdir writes no binary log: restart it (db.sh stop --dir $pdir; db.sh start --dir $pdir)"
  if answers || alive; then
    echo "MariaDB replica already running in $dir"
    return
  fi
  [ ! -d "$data" ] || [ -f "$dir/replica-of" ] || die "$dir holds a server that is not a replica: choose another --dir"
  rm -rf "$data"
  mkdir -p "$dir"
  echo "$pdir" >"$dir/replica-of"
  # Clients verify the primary and the replica with one CA.
  [ -s "$tls/server-cert.pem" ] || cp -r "$pdir/tls" "$tls"
  role=(--read-only --server-id="$port" --skip-log-bin --relay-log=relay-bin --skip-slave-start
        --replicate-do-db="$db" --replicate-wild-ignore-table=mysql.%)
  start

  local pw hosts h
  pw=${CKSSTAT_PASSWORD:-$(secrets=$pdir/secrets.env secret_get CKSSTAT_PASSWORD)}
  [ -n "$pw" ] || die "no password of veltstat in $pdir/secrets.env (run: db.sh create-db $db --dir $pdir)"
  IFS=, read -ra hosts <<<"$client_net"
  {
    for h in "${hosts[@]}"; do
      [[ $h =~ ^[A-Za-z0-9_.%:-]+$ ]] || die "bad --client-net host pattern '$h'"
      echo "CREATE USER IF NOT EXISTS 'veltstat'@'$h' IDENTIFIED BY '$(sqlq "$pw")';"
      sed -n -e "/\`veltstat\`/!d" -e "s/\`velt\`/\`$db\`/g" -e "s/@CLIENT_NET@/$h/g" -e p "$schema/grants.sql"
      # SHOW REPLICA STATUS: how far behind the replica is.
      echo "GRANT SLAVE MONITOR ON *.* TO 'veltstat'@'$h';"
    done
  } | logged_client "the reporting account of the replica" "$dir/accounts.log"

  # An account of this replica's own on the primary, kept out of the binary log.
  local user=cksrepl_$port rpw pport
  rpw=$(new_password) pport=$(sock=$psock client -N -e 'select @@port')
  printf "SET sql_log_bin=0;
CREATE USER IF NOT EXISTS '%s'@'127.0.0.1' IDENTIFIED BY '%s';
ALTER USER '%s'@'127.0.0.1' IDENTIFIED BY '%s';
GRANT REPLICATION SLAVE ON *.* TO '%s'@'127.0.0.1';\n" "$user" "$rpw" "$user" "$rpw" "$user" |
    sock=$psock logged_client "the replication account on the primary" "$dir/accounts.log"

  # The position first, then the database: one made after the position comes by replication.
  local pos
  pos=$(sock=$psock client -N -e 'select @@gtid_binlog_pos')
  if [ "$(sock=$psock client -N -e "select count(*) from information_schema.schemata where schema_name='$db'")" = 1 ]; then
    local snapshot=$dir/snapshot.sql
    mariadb-dump --no-defaults --socket="$psock" --user="$admin" --single-transaction --master-data=2 \
      --default-character-set=utf8mb4 --databases "$db" >"$snapshot" 2>"$dir/snapshot.log" ||
      die "the snapshot of $db failed: $(tail -n 1 "$dir/snapshot.log") (log: $dir/snapshot.log)"
    pos=$(sed -n "s/^-- SET GLOBAL gtid_slave_pos='\(.*\)';$/\1/p" "$snapshot" | head -n 1)
    logged_client "loading the snapshot of $db" "$dir/snapshot.log" <"$snapshot"
    rm -f "$snapshot"
  fi
  printf "SET GLOBAL gtid_slave_pos='%s';
CHANGE MASTER TO MASTER_HOST='127.0.0.1', MASTER_PORT=%s, MASTER_USER='%s', MASTER_PASSWORD='%s',
  MASTER_USE_GTID=slave_pos, MASTER_SSL=1, MASTER_SSL_CA='%s', MASTER_CONNECT_RETRY=5;
START REPLICA;\n" "$pos" "$pport" "$user" "$rpw" "$tls/ca.pem" |
    logged_client "setting up replication" "$dir/replication.log"
  wait_replicating || die "replication did not start: ${replication_error:-no answer} (log: $log)"
  echo "replica of $db in $pdir replicating from GTID position '${pos}'"
}

demo() {
  is_name "$db" database
  is_int "$days" --days; is_int "$per_day" --per-day; is_int "$seed" --seed
  case $zone in 141|152|205|212|243|623) ;; *) die "--zone must be one of 141 152 205 212 243 623" ;; esac
  [ "$days" -ge 1 ] && [ "$per_day" -ge 1 ] || die "--days and --per-day must be positive"
  create_db "$db"
  # The data end today: a demo made on another day, or for another zone or size,
  # is made again, so that every window shows its default period.
  local made=$dir/demo-$db.made
  local wanted="zone=$zone days=$days per_day=$per_day seed=$seed end=$(date +%F)"
  if [ "$force" = 0 ] && [ "$(cat "$made" 2>/dev/null)" = "$wanted" ] &&
     [ "$(client -N "$db" -e 'select exists(select 1 from tlg)')" = 1 ]; then
    echo "database $db already holds the demo ($wanted); nothing done (use --force to regenerate)"
    return
  fi
  rm -f "$made"
  echo "generating demo data: zone $zone, $days days x $per_day telegrams, seed $seed"
  local t0=$SECONDS
  { echo "set @seed=$seed, @zone='$zone', @days=$days, @per_day=$per_day;"
    cat "$schema/demo/reference.sql" "$schema/demo/traffic.sql"
  } | logged_client "demo generation" "$dir/demo-$db.log" "$db"
  echo "$wanted" >"$made"
  echo "demo data ready in $((SECONDS - t0)) s"
}

case $cmd in
  start) start ;;
  start-replica) start_replica ;;
  stop) stop ;;
  create-db) [ ${#args[@]} -eq 1 ] || die "usage: db.sh create-db NAME [--dir DIR]"; create_db "${args[0]}" ;;
  secrets) [ -f "$secrets" ] || die "no $secrets yet (run create-db first)"; sed 's/^/export /' "$secrets" ;;
  demo) demo ;;
  sql) need_server; exec mariadb --no-defaults --socket="$sock" --user="$admin" \
         --default-character-set=utf8mb4 "${args[@]}" ;;
  ''|-h|--help|help) usage ;;
  *) echo "db.sh: unknown command '$cmd'" >&2; usage 1 ;;
esac
