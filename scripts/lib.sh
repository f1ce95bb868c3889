# Shared by the project's scripts: settings, the local server instance and a
# client that never puts the password on a command line.
# shellcheck shell=bash

SUFRAGIA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SETTINGS_FILE=${SUFRAGIA_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/sufragia/sufragia.ini}
# The set-up account (schema, demo state, grants) is the scripts' alone: its
# credentials live beside the program's settings in a file the program never reads.
SETUP_FILE=${SUFRAGIA_SETUP_SETTINGS:-$(dirname "$SETTINGS_FILE")/sufragia-setup.ini}
# The accounts the set-up creates, and the role that holds the program's rights.
APP_ACCOUNT=sufragia_app
SETUP_ACCOUNT=sufragia_setup
APP_ROLE=sufragia_programa
# The password of the settings written by earlier versions of these scripts.
OLD_DEFAULT_PASSWORD=318264
DEFAULT_INSTANCE_DIR=${XDG_DATA_HOME:-$HOME/.local/share}/sufragia/mariadb
# Run by root, the instance runs as an unprivileged user, who cannot reach
# root's home folder: its data goes to the system's place for services' data.
if [ "$(id -u)" -eq 0 ] && [ -z "${XDG_DATA_HOME:-}" ]; then DEFAULT_INSTANCE_DIR=/var/lib/sufragia/mariadb; fi

die() { echo "error: $*" >&2; exit 1; }
say() { echo "==> $*"; }

# on_exit COMMAND: runs COMMAND when the script ends, however it ends (also
# on an error, Ctrl-C or kill). Actions add up: no script replaces another's.
SUFRAGIA_EXIT_ACTIONS=()
on_exit() {
  SUFRAGIA_EXIT_ACTIONS+=("$1")
  trap sufragia_run_exit_actions EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
sufragia_run_exit_actions() {
  local i
  for ((i = ${#SUFRAGIA_EXIT_ACTIONS[@]} - 1; i >= 0; i--)); do eval "${SUFRAGIA_EXIT_ACTIONS[i]}" || true; done
}

# port_free PORT: nothing listens on PORT on this machine.
port_free() { ! ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }
# free_port FIRST LAST: the first port in FIRST..LAST that nothing listens on.
free_port() {
  local p
  for ((p = $1; p <= $2; p++)); do port_free "$p" && { echo "$p"; return 0; }; done
  die "no free port between $1 and $2"
}

# ini_get SECTION KEY [FILE]: the value in the settings file (or FILE), or nothing.
ini_get() {
  local file=${3:-$SETTINGS_FILE}
  [ -f "$file" ] || return 0
  awk -v s="[$1]" -v k="$2" '
    $0 == s { inside = 1; next }
    /^\[/ { inside = 0 }
    inside { i = index($0, "="); if (i > 0 && substr($0, 1, i - 1) == k) { print substr($0, i + 1); exit } }
  ' "$file"
}
setting() { local v; v=$(ini_get "$1" "$2"); echo "${v:-$3}"; }

# ini_set SECTION KEY VALUE FILE: sets one key in place (the file keeps its mode).
ini_set() {
  local tmp; tmp=$(mktemp "$4.XXXXXX")
  awk -v s="[$1]" -v k="$2" -v v="$3" '
    function put() { if (inside && !done) { print k "=" v; done = 1 } }
    $0 == s { inside = 1; print; next }
    /^\[/ { put(); inside = 0 }
    inside && index($0, k "=") == 1 { if (!done) print k "=" v; done = 1; next }
    { print }
    END { put(); if (!done) { print s; print k "=" v } }
  ' "$4" > "$tmp"
  chmod 600 "$tmp"
  mv "$tmp" "$4"
}

# A fresh random password (24 characters from /dev/urandom, no quoting needed).
random_password() { head -c 18 /dev/urandom | base64 | tr '+/' '-_'; }

# cnf_text TEXT: TEXT as the inside of a quoted value of a client options
# file (so that "#", ";" or blanks in a password are kept).
cnf_text() { local t=${1//\\/\\\\}; printf '%s' "${t//\"/\\\"}"; }

# sql_text TEXT: TEXT as the inside of a quoted SQL string.
sql_text() { local t=${1//\\/\\\\}; printf '%s' "${t//\'/\\\'}"; }

load_settings() {
  INSTANCE_DIR=${SUFRAGIA_INSTANCE_DIR:-$(setting service datadir "$DEFAULT_INSTANCE_DIR")}
  DB_HOST=${SUFRAGIA_DB_HOST:-$(setting database host localhost)}
  DB_PORT=${SUFRAGIA_DB_PORT:-$(setting database port 3306)}
  first_server
  DB_USER=${SUFRAGIA_DB_USER:-$(setting database user root)}
  DB_PASSWORD=${SUFRAGIA_DB_PASSWORD-$(setting database password "$OLD_DEFAULT_PASSWORD")}
  DB_NAME=${SUFRAGIA_DB_NAME:-$(setting database name ZORKAL10)}
  DB_SOCKET=$(setting database socket "$INSTANCE_DIR/mariadb.sock")
  PID_FILE=$(setting service pidfile "$INSTANCE_DIR/mariadb.pid")
  load_setup_account
}

# A list of servers (host=a,b:3307,c, the nodes of a cluster): the scripts
# use the first one (its own port when it names one). The program itself
# fails over along the list.
first_server() {
  case "$DB_HOST" in
    *,*) DB_HOST=${DB_HOST%%,*} ;;
  esac
  DB_HOST=${DB_HOST//[[:space:]]/}
  case "$DB_HOST" in
    \[*\]:*) DB_PORT=${DB_HOST##*]:}; DB_HOST=${DB_HOST#[}; DB_HOST=${DB_HOST%%]*} ;;
    \[*\]) DB_HOST=${DB_HOST#[}; DB_HOST=${DB_HOST%]} ;;
    *:*:*) ;;
    *:*) DB_PORT=${DB_HOST#*:}; DB_HOST=${DB_HOST%%:*} ;;
  esac
  return 0
}

# The scripts' account: the set-up file's, or the program's where there is
# none (a server whose administrator gave this desktop a single account).
load_setup_account() {
  SETUP_USER=$(ini_get setup user "$SETUP_FILE")
  SETUP_PASSWORD=$(ini_get setup password "$SETUP_FILE")
  if [ -z "$SETUP_USER" ]; then SETUP_USER=$DB_USER; SETUP_PASSWORD=$DB_PASSWORD; fi
}

# Writes the set-up file with a new random password when it does not exist.
ensure_setup_file() {
  [ -f "$SETUP_FILE" ] && { chmod 600 "$SETUP_FILE"; return 0; }
  mkdir -p "$(dirname "$SETUP_FILE")"
  (umask 077; printf '[setup]\nuser=%s\npassword=%s\n' "$SETUP_ACCOUNT" "$(random_password)" > "$SETUP_FILE")
}

# Writes the settings file with the defaults when it does not exist (0600:
# it holds the password). Arguments: host and port (default localhost, 3306).
ensure_settings() {
  if [ -f "$SETTINGS_FILE" ]; then
    # Only the program's own settings file is made private; another file named
    # by SUFRAGIA_SETTINGS is refused and left as it is.
    grep -qx '[[:space:]]*\[database\][[:space:]]*' "$SETTINGS_FILE" ||
      die "$SETTINGS_FILE is not a settings file of this program (no [database] section); it was left unchanged"
    chmod 600 "$SETTINGS_FILE"
    return 0
  fi
  mkdir -p "$(dirname "$SETTINGS_FILE")"
  local inst=${SUFRAGIA_INSTANCE_DIR:-$DEFAULT_INSTANCE_DIR}
  (umask 077; cat > "$SETTINGS_FILE" <<INI
[database]
host=${1:-localhost}
port=${2:-3306}
socket=$inst/mariadb.sock
user=$APP_ACCOUNT
password=$(random_password)
name=ZORKAL10
timeout=30
compress=true

[service]
name=MySQL56
datadir=$inst
pidfile=$inst/mariadb.pid
INI
  )
  say "settings written to $SETTINGS_FILE"
}

# Writes $CLIENT_CNF: a client options file (0600) for the configured server,
# removed on exit. Call it in the script's own shell, not in $(...).
client_cnf() {
  if [ -z "${CLIENT_CNF:-}" ]; then
    CLIENT_CNF=$(mktemp "${TMPDIR:-/tmp}/sufragia-client.XXXXXX")
    chmod 600 "$CLIENT_CNF"
    on_exit 'rm -f "$CLIENT_CNF"'
  fi
  # Written beside it and renamed: a client started in the background reads
  # the whole file, never one that another call is rewriting.
  local nuevo
  nuevo=$(mktemp "$CLIENT_CNF.XXXXXX")
  {
    echo "[client]"
    echo "user=$SETUP_USER"
    echo "password=\"$(cnf_text "$SETUP_PASSWORD")\""
    if [ "$DB_HOST" = localhost ] && [ -S "$DB_SOCKET" ]; then
      echo "socket=$DB_SOCKET"
    else
      echo "host=$DB_HOST"
      echo "port=$DB_PORT"
      echo "protocol=TCP"
    fi
    echo "default-character-set=utf8mb4"
    # Only where the demo loader falls back to sending its files itself.
    [ -z "${CLIENT_LOCAL_INFILE:-}" ] || echo "local-infile=1"
  } > "$nuevo"
  mv -f "$nuevo" "$CLIENT_CNF"
}

# sql ARGS...: the mariadb client on the configured server as the set-up
# account (no database chosen).
# SUFRAGIA_CLIENT_CNF names another client options file (an administrator's).
sql() {
  if [ -n "${SUFRAGIA_CLIENT_CNF:-}" ]; then mariadb --defaults-extra-file="$SUFRAGIA_CLIENT_CNF" "$@"; return; fi
  client_cnf; mariadb --defaults-extra-file="$CLIENT_CNF" "$@"
}
# dbsql ARGS...: the same on the program's database.
dbsql() { sql --database="$DB_NAME" "$@"; }

# role_sql DATABASE: the program's role (run by an administrator). It may read
# the database and create the batch's temporary staging table; the right to
# change the score columns of `analisis` is added with the schema (a column
# grant needs the table), by score_grant_sql.
role_sql() {
  echo "CREATE ROLE IF NOT EXISTS $APP_ROLE;"
  echo "GRANT SELECT, CREATE TEMPORARY TABLES ON \`$1\`.* TO $APP_ROLE;"
}

# score_grant_sql: lets the program's role update the scores of `analisis`
# and replace the cartography ("Importar cartografía...": rows of the four
# cartography tables deleted and inserted), and nothing else (run on the
# program's database, once `analisis` exists).
score_grant_sql() {
  # The cartography tables that the schema already has (a table grant needs its table).
  cat <<SQL
DELIMITER //
BEGIN NOT ATOMIC
  FOR t IN (SELECT table_name AS nombre FROM information_schema.tables WHERE table_schema = DATABASE()
            AND table_name IN ('geo_secciones', 'geo_municipios', 'geo_distritos', 'geo_estado')) DO
    EXECUTE IMMEDIATE CONCAT('GRANT INSERT, DELETE ON \`', t.nombre, '\` TO $APP_ROLE');
  END FOR;
END //
DELIMITER ;
SQL
  cat <<SQL
SELECT GROUP_CONCAT(column_name ORDER BY ordinal_position) INTO @columns
  FROM information_schema.columns
  WHERE table_schema = DATABASE() AND table_name = 'analisis' AND column_name REGEXP '^r[gda][0-9]+$';
SET @grant = CONCAT('GRANT UPDATE (', @columns, ') ON analisis TO $APP_ROLE');
PREPARE grant_scores FROM @grant;
EXECUTE grant_scores;
DEALLOCATE PREPARE grant_scores;
SQL
}

# drop_accounts_sql CONDITION: drops every account (not a role, nor the
# server's own mariadb.sys) of mysql.user that meets CONDITION, such as the
# anonymous accounts (User = ''), which anyone could log in to and which,
# matching a host more exactly, hide a named account from that host.
drop_accounts_sql() {
  cat <<SQL
DELIMITER //
BEGIN NOT ATOMIC
  FOR u IN (SELECT User, Host FROM mysql.user WHERE is_role = 'N' AND User <> 'mariadb.sys' AND ($1))
  DO
    EXECUTE IMMEDIATE CONCAT('DROP USER ', QUOTE(u.User), '@', QUOTE(u.Host));
  END FOR;
END //
DELIMITER ;
SQL
}

# account_sql KIND USER PASSWORD HOST DATABASE [REQUIRE]: creates the account
# or sets its password, with the rights of its kind: "app" (the program's
# role) or "setup" (everything on the database and on scratch databases named
# after it, "DATABASE_...", handing on rights within them, and FILE for bulk
# loads from the server's import folder).
account_sql() {
  local kind=$1 who="'$2'@'$4'" pw; pw=$(sql_text "$3")
  echo "CREATE USER IF NOT EXISTS $who;"
  echo "ALTER USER $who IDENTIFIED BY '$pw'${6:+ REQUIRE $6};"
  case "$kind" in
    app) echo "GRANT $APP_ROLE TO $who; SET DEFAULT ROLE $APP_ROLE FOR $who;" ;;
    setup)
      echo "GRANT ALL PRIVILEGES ON \`$5\`.* TO $who WITH GRANT OPTION;"
      echo "GRANT ALL PRIVILEGES ON \`${5//_/\\_}\\_%\`.* TO $who; GRANT FILE ON *.* TO $who;" ;;
  esac
}

# The project's build folder, and the folder of the program and its tools:
# build/bin, or installed from the package (these scripts in
# <prefix>/share/sufragia/scripts) <prefix>/lib/sufragia.
BUILD_DIR=${SUFRAGIA_BUILD_DIR:-$SUFRAGIA_ROOT/build}
if [ -x "$SUFRAGIA_ROOT/../../lib/sufragia/demogen" ]; then
  TOOLS_DIR=$(cd "$SUFRAGIA_ROOT/../../lib/sufragia" && pwd)
else
  TOOLS_DIR=$BUILD_DIR/bin
fi
