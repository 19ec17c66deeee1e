#!/bin/sh
# The installed tree works wherever it is put: installed under a prefix of its own (one
# with a blank, an apostrophe and a percent sign in it) and staged with DESTDIR for a
# prefix it is not yet at, the desktop entry is valid, ends with a line end and starts
# the launcher of that prefix, and the launcher (called through a symbolic link too)
# finds the program and the station directory beside it and runs the station in a copy
# of its own under HOME.
#   install_anywhere.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$2
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "install_anywhere: desktop-file-validate is missing (scripts/install-deps installs it)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install_anywhere: $*" >&2
  exit 1
}

# The program an Exec value starts, read as a launcher reads it: the entry's string
# escapes first, then the quoting of the command line, then %% as a percent sign.
exec_program() {
  value=$(sed -n 's/^Exec=//p' "$1" | sed 's/\\\\/\\/g')
  eval "set -- $value"
  printf '%s\n' "$1" | sed 's/%%/%/g'
}

# check_tree ROOT NAMED: the files are under ROOT; the entry must name NAMED's launcher.
check_tree() {
  root=$1
  named=$2
  entry="$root/share/applications/vfstation.desktop"
  [ -f "$entry" ] || fail "no desktop entry at $entry"
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  [ -z "$(tail -c 1 "$entry")" ] || fail "$entry does not end with a line end"
  program=$(exec_program "$entry")
  [ "$program" = "$named/bin/vfstation-open" ] || fail "Exec starts '$program', not '$named/bin/vfstation-open'"

  mkdir -p "$tmp/links"
  ln -sf "$root/bin/vfstation-open" "$tmp/links/vfstation-open"
  : >"$tmp/empty.keys"
  for launcher in "$root/bin/vfstation-open" "$tmp/links/vfstation-open"; do
    home="$tmp/home"
    rm -rf "$home"
    mkdir -p "$home"
    env -u XDG_DATA_HOME -u VFSTATION_HOME HOME="$home" \
      "$launcher" --frontend headless --keys "$tmp/empty.keys" >"$tmp/out" 2>&1 ||
      fail "$launcher failed: $(cat "$tmp/out")"
    copy="$home/.local/share/vfstation/station"
    [ -f "$copy/menu.ini" ] || fail "$launcher made no copy of the station in $copy"
    [ -w "$copy/menu.ini" ] || fail "the copy in $copy is not writable"
  done
}

prefix="$tmp/a prefix's 100% own"
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "install failed: $(cat "$tmp/install.log")"
check_tree "$prefix" "$prefix"

DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /opt/vfstation >"$tmp/install.log" 2>&1 ||
  fail "staged install failed: $(cat "$tmp/install.log")"
check_tree "$tmp/stage/opt/vfstation" /opt/vfstation
echo "install_anywhere: both trees work"
