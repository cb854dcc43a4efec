#!/usr/bin/env bash
# Installs a Tabrino Debian package into a fresh Debian root, checks it there and removes it:
#   - apt-get install ./tabrino_*.deb without recommended packages, so the package's own
#     dependencies must bring everything the programs need;
#   - tabrino-cli --version, a convert round trip and a search, the manual page and the bash
#     completion;
#   - desktop-file-validate and appstreamcli validate on the installed desktop entry and
#     AppStream file; the .tabrino type in the MIME database and, by xdg-mime, its default
#     application;
#   - the editor started by an ordinary user from the desktop entry's Exec line on a virtual
#     display, its main window found and photographed;
#   - apt-get purge, and autoremove of what the install pulled in: nothing of the package may be
#     left outside the user's own data.
#
# usage: scripts/check-package.sh [--display N] [--shot FILE] [--keep] DEB
#   --display N  the virtual display's number (default: the first free one from 99)
#   --shot FILE  where the screenshot of the main window goes (default: beside the package)
#   --keep       keep the root afterwards (build/package-check/root) to look around
#
# Needs root (chroot, mounts) and Debian's mirror through the network. The fresh root is made
# once with debootstrap (minbase) from the mirror the system's apt uses, with the desktop tools
# the checks need, and kept in build/package-check/base; every run works on a copy of it.
set -euo pipefail

SOURCE_DIR="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$SOURCE_DIR/build/package-check"
APP_ID="example.velmorsoftware.tabrino"
USER_NAME="tester"
# What a fresh desktop has and the checks use: the MIME database, the desktop tools, AppStream.
BASE_TOOLS=(shared-mime-info desktop-file-utils xdg-utils appstream)

display=""
shot=""
keep=false
deb=""
while (($#)); do
  case "$1" in
    --display) display="${2:?--display needs a number}"; shift ;;
    --shot) shot="${2:?--shot needs a file}"; shift ;;
    --keep) keep=true ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) deb="$1" ;;
  esac
  shift
done
[[ -f "$deb" ]] || { echo "usage: $0 [--display N] [--shot FILE] [--keep] DEB" >&2; exit 2; }
[[ "$(id -u)" -eq 0 ]] || { echo "check-package: needs root (chroot and mounts)" >&2; exit 2; }
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
[[ -n "$shot" ]] || shot="${deb%.deb}-main-window.png"
started=$SECONDS

failures=0
pass() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
step() { echo "--- $* ($((SECONDS - started)) s)"; }

# --- the fresh root, made once -------------------------------------------------------------

# The Debian mirror and security archive the system's apt uses.
apt_uri() { # PATTERN: the first URI of the system's sources that matches
  { grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}'
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/\[[^]]*\]//' | awk '{print $2}'
  } | grep -E "$1" | head -n1 || true
}
. /etc/os-release
suite="${VERSION_CODENAME:-bookworm}"
mirror="$(apt_uri '/debian/?$')"; mirror="${mirror:-http://deb.debian.org/debian}"
security="$(apt_uri 'debian-security/?$')"

root_chroot() { chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
                  DEBIAN_FRONTEND=noninteractive "${@:2}"; }

base="$WORK/base"
if [[ ! -f "$base/.base-ready" ]]; then
  step "making a fresh $suite root from $mirror (once)"
  mkdir -p "$WORK"
  # A finished debootstrap is kept when a later step fails (the network, mostly).
  if [[ ! -f "$WORK/base.tmp/.debootstrapped" ]]; then
    rm -rf --one-file-system "$WORK/base.tmp"
    debootstrap --variant=minbase "$suite" "$WORK/base.tmp" "$mirror" >"$WORK/debootstrap.log" 2>&1 ||
      { tail -n 20 "$WORK/debootstrap.log"; echo "check-package: debootstrap failed" >&2; exit 1; }
    touch "$WORK/base.tmp/.debootstrapped"
  fi
  {
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [[ -n "$security" ]] && echo "deb $security $suite-security main"
  } >"$WORK/base.tmp/etc/apt/sources.list"
  cp /etc/resolv.conf "$WORK/base.tmp/etc/resolv.conf"
  mount -t proc proc "$WORK/base.tmp/proc"
  trap 'umount "$WORK/base.tmp/proc" 2>/dev/null || true' EXIT
  root_chroot "$WORK/base.tmp" apt-get update -qq
  root_chroot "$WORK/base.tmp" apt-get install -y -qq --no-install-recommends "${BASE_TOOLS[@]}" \
    >"$WORK/base-tools.log"
  root_chroot "$WORK/base.tmp" apt-get clean
  root_chroot "$WORK/base.tmp" id "$USER_NAME" >/dev/null 2>&1 ||
    root_chroot "$WORK/base.tmp" useradd --create-home --shell /bin/bash "$USER_NAME"
  umount "$WORK/base.tmp/proc"
  trap - EXIT
  touch "$WORK/base.tmp/.base-ready"
  rm -rf "$base"
  mv "$WORK/base.tmp" "$base"
fi

# --- a copy of it, with the system's devices, processes and X socket -----------------------

root="$WORK/root"
mounts=()
xvfb=""
editor=""
# The processes running inside the root (all started by this script).
in_root_processes() {
  local p
  for p in /proc/[0-9]*; do
    [[ "$(readlink "$p/root" 2>/dev/null)" == "$root" ]] && echo -n "${p#/proc/} "
  done
  return 0
}
cleanup() {
  [[ -n "$editor" ]] && kill "$editor" 2>/dev/null || true
  for pid in $(in_root_processes); do kill "$pid" 2>/dev/null || true; done
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  if ! $keep; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
step "copying the fresh root"
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"; mounts+=("$root/proc")
mount --bind /dev "$root/dev"; mounts+=("$root/dev")
mount --bind /dev/pts "$root/dev/pts"; mounts+=("$root/dev/pts")
mount -t sysfs sysfs "$root/sys"; mounts+=("$root/sys")
# The X server's socket folder, shared so the editor inside reaches the virtual display.
[[ -d /tmp/.X11-unix ]] || install -d -m 1777 /tmp/.X11-unix
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"; mounts+=("$root/tmp/.X11-unix")
in_root() { root_chroot "$root" "$@"; }
# A subshell that becomes chroot, env, bash and then the command's last program: started with &,
# $! is the program itself.
as_user() ( # COMMAND: a shell command run by the ordinary user in their home
  exec chroot --userspec="$USER_NAME:$USER_NAME" "$root" /usr/bin/env -i HOME="/home/$USER_NAME" \
    USER="$USER_NAME" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="/tmp/runtime-$USER_NAME" \
    DISPLAY="${user_display:-}" /bin/bash -c "cd ~ && $1"
)

# Every path of the root outside what changes anyway (apt's and dpkg's own records, caches,
# logs, temporary folders) and outside the user's own data.
tree() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
      -o -path ./run -o -path ./var/tmp -o -path ./var/cache -o -path ./var/log \
      -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./home -o -path ./root \) -prune \
      -o -print | sort)
}

step "updating the package lists"
in_root apt-get update -qq
tree >"$WORK/before.txt"

# --- install -------------------------------------------------------------------------------

step "apt-get install ./$(basename "$deb") (without recommended packages)"
cp "$deb" "$root/tmp/"
packages_before="$(in_root dpkg-query -W -f '${Package}\n' | sort)"
install_start=$SECONDS
if in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
     >"$WORK/install.log" 2>&1; then
  pulled="$(comm -13 <(echo "$packages_before") <(in_root dpkg-query -W -f '${Package}\n' | sort))"
  pass "installed in $((SECONDS - install_start)) s with $(echo "$pulled" | wc -l) packages" \
       "(tabrino and its dependencies)"
else
  tail -n 30 "$WORK/install.log"
  fail "apt-get install"
  exit 1
fi

# --- the command-line program --------------------------------------------------------------

step "tabrino-cli"
version="$(as_user 'tabrino-cli --version' 2>&1 || true)"
[[ "$version" == "Tabrino Database Manager 0.42.0" ]] && pass "tabrino-cli --version: $version" ||
  fail "tabrino-cli --version printed: $version"
as_user "printf 'Rent,950\r\n\"Tea, green\",3\r\nBread,2\r\n' > prices.csv"
if as_user 'tabrino-cli convert prices.csv prices.tabrino && tabrino-cli convert prices.tabrino again.csv' \
     2>"$WORK/convert.err"; then
  if cmp -s "$root/home/$USER_NAME/prices.csv" "$root/home/$USER_NAME/again.csv"; then
    pass "tabrino-cli convert: .csv to .tabrino and back gives the same bytes"
  else
    fail "tabrino-cli convert: the round trip changed the table"
    diff <(cat -A "$root/home/$USER_NAME/prices.csv") <(cat -A "$root/home/$USER_NAME/again.csv") || true
  fi
else
  fail "tabrino-cli convert: $(cat "$WORK/convert.err")"
fi
found="$(as_user 'tabrino-cli search prices.tabrino tea' 2>&1 || true)"
[[ "$found" == *"Tea, green"* ]] && pass "tabrino-cli search finds the converted cell" ||
  fail "tabrino-cli search printed: $found"
[[ -f "$root/usr/share/man/man1/tabrino-cli.1.gz" ]] && pass "manual page tabrino-cli(1)" ||
  fail "no manual page"
completion="$(as_user 'source /usr/share/bash-completion/completions/tabrino-cli &&
  COMP_WORDS=(tabrino-cli con); COMP_CWORD=1; _tabrino_cli; echo "${COMPREPLY[*]}"' 2>&1 || true)"
[[ "$completion" == "convert" ]] && pass "bash completion: tabrino-cli con -> convert" ||
  fail "bash completion gave: $completion"

# --- desktop metadata ----------------------------------------------------------------------

step "desktop entry, AppStream file, document type, icon"
desktop="/usr/share/applications/$APP_ID.desktop"
metainfo="/usr/share/metainfo/$APP_ID.metainfo.xml"
out="$(in_root desktop-file-validate "$desktop" 2>&1)" && [[ -z "$out" ]] &&
  pass "desktop-file-validate $desktop" || fail "desktop-file-validate: $out"
out="$(in_root appstreamcli validate --no-net "$metainfo" 2>&1)" &&
  pass "appstreamcli validate --no-net $metainfo" || fail "appstreamcli validate: $out"
grep -q '^application/x-tabrino:\*\.tabrino$' <(cut -d: -f2- "$root/usr/share/mime/globs2") &&
  [[ -f "$root/usr/share/mime/application/x-tabrino.xml" ]] &&
  pass "the MIME database knows *.tabrino as application/x-tabrino" ||
  fail "*.tabrino is not in the MIME database"
default="$(as_user 'xdg-mime query default application/x-tabrino' 2>&1 || true)"
[[ "$default" == "$APP_ID.desktop" ]] && pass "xdg-mime query default application/x-tabrino: $default" ||
  fail "xdg-mime query default application/x-tabrino gave: $default"
icons_missing=""
for icon in scalable/apps/tabrino.svg 16x16/apps/tabrino.png 48x48/apps/tabrino.png \
            256x256/apps/tabrino.png scalable/mimetypes/application-x-tabrino.svg; do
  [[ -f "$root/usr/share/icons/hicolor/$icon" ]] || icons_missing+=" $icon"
done
[[ -z "$icons_missing" ]] && pass "icons in the hicolor theme" || fail "missing icons:$icons_missing"

# --- the editor, from its desktop entry ----------------------------------------------------

step "the editor from the desktop entry's Exec line"
if [[ -z "$display" ]]; then
  display=99
  while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
fi
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
exec_line="$(sed -n 's/^Exec=//p' "$root$desktop" | head -n1)"
# %f is the document the user double-clicked; the converted one stands in for it.
command="${exec_line//%f/prices.tabrino}"
# A data folder that exists means no first-run welcome: the main window comes up at once.
as_user 'mkdir -p ~/.local/share/Tabrino /tmp/runtime-tester && chmod 700 /tmp/runtime-tester'
# The shell writes its process id and becomes the editor, so the id is the editor's.
rm -f "$root/tmp/editor.pid"
user_display=":$display" as_user "echo \$\$ > /tmp/editor.pid && exec $command" \
  >"$WORK/editor.log" 2>&1 &
for _ in $(seq 50); do [[ -s "$root/tmp/editor.pid" ]] && break; sleep 0.1; done
editor="$(cat "$root/tmp/editor.pid" 2>/dev/null || true)"
shown=false
for _ in $(seq 150); do
  if DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q 'Tabrino - Main GUI'; then
    shown=true; break
  fi
  sleep 0.2
done
if $shown; then
  sleep 1
  DISPLAY=":$display" import -window root "$shot"
  pass "'$exec_line' showed the main window; screenshot: $shot"
else
  fail "the editor showed no main window ($(tail -n 5 "$WORK/editor.log"))"
fi
# The editor must be gone before its package is removed.
[[ -n "$editor" ]] && kill "$editor" 2>/dev/null || true
for _ in $(seq 100); do [[ -n "$editor" && -d "/proc/$editor" ]] || break; sleep 0.1; done
[[ -n "$editor" && -d "/proc/$editor" ]] && fail "the editor did not end on SIGTERM"
editor=""
left_running="$(in_root_processes)"
[[ -z "$left_running" ]] || fail "processes still running in the root: $left_running"

# --- remove --------------------------------------------------------------------------------

step "apt-get purge tabrino, then autoremove what it pulled in"
listed="$(in_root dpkg -L tabrino)"
if in_root apt-get purge -y -q tabrino >"$WORK/remove.log" 2>&1 &&
   in_root apt-get autoremove --purge -y -q >>"$WORK/remove.log" 2>&1; then
  pass "removed"
else
  tail -n 20 "$WORK/remove.log"; fail "apt-get purge"
fi
tree >"$WORK/after.txt"
left="$(comm -13 "$WORK/before.txt" "$WORK/after.txt")"
[[ -z "$left" ]] && pass "no path left that was not there before the install" ||
  fail "left after removal: $(echo "$left" | head -n 20)"
while read -r path; do
  [[ -z "$path" || -d "$root$path" ]] && continue
  [[ -e "$root$path" ]] && fail "the package's $path is still there"
done <<<"$listed"
# Nothing else names it: the MIME database, the desktop database and the icon cache forgot it.
named="$(grep -rl -i tabrino "$root/usr" "$root/etc" "$root/var/lib" --exclude-dir=dpkg \
          --exclude-dir=apt 2>/dev/null || true)"
[[ -z "$named" ]] && pass "no file outside the user's data mentions tabrino" ||
  fail "still mentioning tabrino: ${named//$root/}"
user_data="$(cd "$root/home/$USER_NAME" && find . -mindepth 1 -maxdepth 3 -path './.*' | sort | tr '\n' ' ')"
echo "      the user's own data stays: $user_data"

echo "--- $((SECONDS - started)) s; $failures failure(s)"
((failures == 0))
