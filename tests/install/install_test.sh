#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a fresh prefix,
# then the installed programs started through their links in bin/, from
# another working folder, with a configuration folder of the test's own.
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR window|no-window
set -euo pipefail
cmake=$1 build=$2 source=$3 window=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tervo-install.XXXXXX")
tervo_pid=""
cleanup() {
  if [ -n "$tervo_pid" ]; then kill "$tervo_pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/usr
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install"
}
program=$prefix/lib/rivolo
cd "$work"  # anywhere but the program folder

# ---------------------------------------------------------------- the layout
same() { cmp -s "$1" "$2" || fail "$2 is not a copy of $1"; }
for file in "$source"/data/*.ini "$source"/data/*.txt; do
  [ "$(basename "$file")" = CMakeLists.txt ] && continue
  same "$file" "$program/$(basename "$file")"
done
for file in "$source"/data/examples/*.sim; do same "$file" "$program/examples/$(basename "$file")"; done
same "$source/packaging/coloption.txt" "$program/coloption.txt"
if [ -d "$source/help" ]; then diff -r "$source/help" "$program/help" >/dev/null || fail "help/ not installed as it is"; fi

programs=(tervo-batch)
[ "$window" = window ] && programs+=(tervo)
for name in "${programs[@]}"; do
  [ -x "$program/$name" ] || fail "$program/$name is missing"
  [ -L "$prefix/bin/$name" ] || fail "$prefix/bin/$name is not a link"
  [ "$(readlink -f "$prefix/bin/$name")" = "$(readlink -f "$program/$name")" ] ||
    fail "$prefix/bin/$name does not lead to $program/$name"
  case "$(readlink "$prefix/bin/$name")" in /*) fail "$prefix/bin/$name is an absolute link" ;; esac
done
if [ "$window" = window ]; then
  for file in applications/rivolo.desktop icons/hicolor/scalable/apps/rivolo.svg mime/packages/rivolo.xml; do
    [ -f "$prefix/share/$file" ] || fail "share/$file is missing"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/rivolo.desktop" || fail "rivolo.desktop does not validate"
  fi
  if command -v update-mime-database >/dev/null; then
    # the type a double-click on a season asks for
    PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$prefix/share/mime" >/dev/null 2>&1 ||
      fail "update-mime-database refuses rivolo.xml"
    grep -q '^application/x-rivolo-sim:\*\.sim$' "$prefix/share/mime/globs" || fail "*.sim is not application/x-rivolo-sim"
  fi
fi

# ------------------------------------ the data files, found through the link
batch=$prefix/bin/tervo-batch
for season in "$program"/examples/*.sim; do
  "$batch" run "$season" >out.csv 2>err.txt || fail "tervo-batch run $season: $(cat err.txt)"
  [ -s err.txt ] && fail "tervo-batch run $season: $(cat err.txt)"
  grep -q '^#yieldLoss,' out.csv || fail "tervo-batch run $season gave no yield loss"
done
season=$program/examples/patata_comune_foggia_2005.sim
for crop in "$source"/data/*.txt; do
  crop=$(basename "$crop")
  case "$crop" in irrmet.txt | CMakeLists.txt) continue ;; esac
  "$batch" run "$season" --crop "$crop" >out.csv 2>err.txt || fail "tervo-batch --crop $crop: $(cat err.txt)"
  grep -q '^#yieldLoss,' out.csv || fail "tervo-batch --crop $crop gave no yield loss"
done
# the prefix moves as a whole: the links are relative
mv "$prefix" "$work/moved"
"$work/moved/bin/tervo-batch" run "$work/moved/lib/rivolo/examples/$(basename "$season")" >out.csv 2>err.txt ||
  fail "tervo-batch from a moved prefix: $(cat err.txt)"
mv "$work/moved" "$prefix"

[ "$window" = window ] || exit 0

# ---------------------------------------------------------------- the window
# A user of the test's own (~/.config/Rivolo is $XDG_CONFIG_HOME/Rivolo).
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
  XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
user=$XDG_CONFIG_HOME/Rivolo
crlf() { printf '%s\r\n' "$@"; }

# Starts the installed tervo on the season and waits until the column options
# file $1 is written (the start-up has read the settings and got that far) or
# $2 seconds have passed; 0 when it was written.
start_tervo() {
  local file=$1 seconds=$2
  touch -d '-1 minute' "$work/before"
  [ -e "$file" ] && touch -d '-2 minutes' "$file"
  "$prefix/bin/tervo" "$season" 2>"$work/tervo.err" &
  tervo_pid=$!
  for _ in $(seq $((seconds * 10))); do
    [ -n "$(find "$file" -newer "$work/before" 2>/dev/null)" ] && return 0
    kill -0 "$tervo_pid" 2>/dev/null || fail "tervo stopped: $(cat "$work/tervo.err")"
    sleep 0.1
  done
  return 1
}
stop_tervo() {
  kill -0 "$tervo_pid" 2>/dev/null || fail "tervo stopped: $(cat "$work/tervo.err")"
  kill "$tervo_pid"
  wait "$tervo_pid" 2>/dev/null || true
  tervo_pid=""
}

# The user's column choice is read from and written to the user's folder; the
# program keeps running, silent, with the season open.
mkdir -p "$user"
crlf 'Kc,0' 'ETm,1' 'ETr,1' 'Profondit'$'\xe0'' radici,1' '% vol.,1' 'deficit mm,1' 'Irr. netta,1' 'GDD cum,1' \
  'Percolazione,1' 'irrigazioni effettuate,1' >"$work/choice.txt"
cp "$work/choice.txt" "$user/coloption.txt"
start_tervo "$user/coloption.txt" 30 || fail "tervo did not get through its start-up: $(cat "$work/tervo.err")"
sleep 2
stop_tervo
# the offscreen platform's own notices aside, nothing on standard error
notices=$(grep -v -x -E 'This plugin does not support [A-Za-z]+\(\)' "$work/tervo.err" || true)
[ -n "$notices" ] && fail "tervo wrote to standard error: $notices"
same "$work/choice.txt" "$user/coloption.txt"
same "$source/packaging/coloption.txt" "$program/coloption.txt"

# The user's rivolo.ini wins: a broken one stops the start-up at the settings
# (its message waits in a window no one sees), so the column options are not
# reached.
crlf 'Il mio campo' 'nord, latitudine' >"$user/rivolo.ini"
start_tervo "$user/coloption.txt" 4 && fail "tervo did not read the user's rivolo.ini"
stop_tervo
rm "$user/rivolo.ini"

# Installed for every user, the program folder is read-only: the column choice
# goes to the user's folder. Permissions do not stop root (the io tests cover
# that case with a folder that says it cannot be written).
rm -r "$user"
chmod -R a-w "$program"
if touch "$program/probe" 2>/dev/null; then
  rm -f "$program/probe"
  echo "skipped: a read-only program folder (permissions do not stop this user)"
else
  start_tervo "$user/coloption.txt" 30 || fail "tervo did not keep the columns in $user"
  stop_tervo
  same "$source/packaging/coloption.txt" "$user/coloption.txt"
fi
chmod -R u+w "$program"
echo "installed in $prefix: layout, tervo-batch and tervo checked"
