# Shared by the project's scripts: settings, the local server instance and a
# client that never puts the password on a command line.
# shellcheck shell=bash

SUFRAGIA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SETTINGS_FILE=${SUFRAGIA_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/sufragia/sufragia.ini}
DEFAULT_INSTANCE_DIR=${XDG_DATA_HOME:-$HOME/.local/share}/sufragia/mariadb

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

# ini_get SECTION KEY: the value in the settings file, or nothing.
ini_get() {
  [ -f "$SETTINGS_FILE" ] || return 0
  awk -v s="[$1]" -v k="$2" '
    $0 == s { inside = 1; next }
    /^\[/ { inside = 0 }
    inside { i = index($0, "="); if (i > 0 && substr($0, 1, i - 1) == k) { print substr($0, i + 1); exit } }
  ' "$SETTINGS_FILE"
}
setting() { local v; v=$(ini_get "$1" "$2"); echo "${v:-$3}"; }

load_settings() {
  INSTANCE_DIR=${SUFRAGIA_INSTANCE_DIR:-$(setting service datadir "$DEFAULT_INSTANCE_DIR")}
  DB_HOST=${SUFRAGIA_DB_HOST:-$(setting database host localhost)}
  DB_PORT=${SUFRAGIA_DB_PORT:-$(setting database port 3306)}
  DB_USER=${SUFRAGIA_DB_USER:-$(setting database user root)}
  DB_PASSWORD=${SUFRAGIA_DB_PASSWORD-$(setting database password 318264)}
  DB_NAME=${SUFRAGIA_DB_NAME:-$(setting database name ZORKAL10)}
  DB_SOCKET=$(setting database socket "$INSTANCE_DIR/mariadb.sock")
  PID_FILE=$(setting service pidfile "$INSTANCE_DIR/mariadb.pid")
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
user=root
password=318264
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
  # Quoted, so that "#", ";" or blanks in the password are kept.
  local pw=${DB_PASSWORD//\\/\\\\}; pw=${pw//\"/\\\"}
  {
    echo "[client]"
    echo "user=$DB_USER"
    echo "password=\"$pw\""
    if [ "$DB_HOST" = localhost ] && [ -S "$DB_SOCKET" ]; then
      echo "socket=$DB_SOCKET"
    else
      echo "host=$DB_HOST"
      echo "port=$DB_PORT"
      echo "protocol=TCP"
    fi
    echo "default-character-set=utf8mb4"
    echo "local-infile=1"
  } > "$CLIENT_CNF"
}

# sql ARGS...: the mariadb client on the configured server (no database chosen).
sql() { client_cnf; mariadb --defaults-extra-file="$CLIENT_CNF" "$@"; }
# dbsql ARGS...: the same on the program's database.
dbsql() { sql --database="$DB_NAME" "$@"; }

# The project's build folder, and the folder of the program and its tools:
# build/bin, or installed from the package (these scripts in
# <prefix>/share/sufragia/scripts) <prefix>/lib/sufragia.
BUILD_DIR=${SUFRAGIA_BUILD_DIR:-$SUFRAGIA_ROOT/build}
if [ -x "$SUFRAGIA_ROOT/../../lib/sufragia/demogen" ]; then
  TOOLS_DIR=$(cd "$SUFRAGIA_ROOT/../../lib/sufragia" && pwd)
else
  TOOLS_DIR=$BUILD_DIR/bin
fi
