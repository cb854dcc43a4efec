#!/usr/bin/env bash
# Installs Tabrino as one self-contained folder that Velsweep can remove again:
#   the programs the build produced (tabrino, tabrino-cli, velsweep) and data/,
#   a launcher in the applications menu (and on the desktop with --desktop),
#   the uninstall entry in the registry store's machine hive when it can be written,
#   and InstallReport.xml beside velsweep naming all of this.
# Running FOLDER/velsweep (or FOLDER/velsweep -silent) removes exactly that again.
#
# usage: scripts/install-bundle.sh [--desktop] [--build-dir DIR] [--machine-registry DIR] FOLDER
#   --build-dir DIR         where the programs were built (default build/release; built when
#                           missing there)
#   --machine-registry DIR  keep the machine hive in DIR instead of the system's folder (tests,
#                           staged installs)
set -euo pipefail

APP_NAME="Tabrino Database Manager"
APP_VERSION="0.42.0"
SOURCE_DIR="$(cd "$(dirname "$0")/.." && pwd)"

desktop=false
build_dir=""
machine_registry=""
folder=""
while (($#)); do
  case "$1" in
    --desktop) desktop=true ;;
    --build-dir) build_dir="${2:?--build-dir needs a folder}"; shift ;;
    --machine-registry) machine_registry="${2:?--machine-registry needs a folder}"; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) [[ -z "$folder" ]] || { echo "one install folder only" >&2; exit 2; }; folder="$1" ;;
  esac
  shift
done
[[ -n "$folder" ]] || { echo "usage: $0 [--desktop] [--build-dir DIR] FOLDER" >&2; exit 2; }

fail() { echo "install-bundle: $*" >&2; exit 1; }

# The report holds one value per line, so no path may hold a line break.
case "$folder" in *$'\n'*|*$'\r'*) fail "the folder name holds a line break" ;; esac
[[ "$folder" == /* ]] || folder="$PWD/$folder"
if [[ -e "$folder" || -L "$folder" ]]; then
  [[ -d "$folder" && ! -L "$folder" ]] || fail "$folder exists and is not a folder"
  [[ -z "$(ls -A "$folder")" ]] || fail "$folder is not empty; the uninstaller removes the whole folder"
fi

# The programs.
if [[ -z "$build_dir" ]]; then
  build_dir="$SOURCE_DIR/build/release"
  if [[ ! -x "$build_dir/src/uninstaller/velsweep" ]]; then
    (cd "$SOURCE_DIR" && cmake --preset release >/dev/null && cmake --build --preset release)
  fi
fi
velsweep="$build_dir/src/uninstaller/velsweep"
[[ -x "$velsweep" ]] || fail "no velsweep in $build_dir (build it first)"
programs=()
for program in src/app/tabrino src/cli/tabrino-cli src/uninstaller/velsweep; do
  [[ -x "$build_dir/$program" ]] && programs+=("$build_dir/$program")
done

# The folder's parent must exist: the uninstaller removes the folder, so anything made above
# it would stay behind.
[[ -d "$(dirname "$folder")" ]] || fail "the folder $(dirname "$folder") does not exist"
[[ -d "$folder" ]] || mkdir "$folder"
folder="$(cd "$folder" && pwd -P)"
install -m 0755 "${programs[@]}" "$folder/"
[[ -d "$SOURCE_DIR/data" ]] && cp -R "$SOURCE_DIR/data" "$folder/data"

# What the launchers start: the editor, or the command-line program in a terminal.
if [[ -x "$folder/tabrino" ]]; then
  exe="$folder/tabrino"; terminal=false; exec_args=" %f"
else
  exe="$folder/tabrino-cli"; terminal=true; exec_args=""
fi

# A desktop entry's Exec argument: quoted, with ", `, $ and \ escaped, then \ doubled again
# for the string escaping of the file format.
exec_quote() {
  local s="$1"
  s="${s//\\/\\\\}"; s="${s//\"/\\\"}"; s="${s//\`/\\\`}"; s="${s//\$/\\\$}"
  s="${s//\\/\\\\}"
  printf '"%s"' "$s"
}

launcher() {
  cat <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=$APP_NAME
Comment=Keep small databases in grid documents
Exec=$(exec_quote "$exe")$exec_args
Terminal=$terminal
Categories=Office;Database;
Actions=uninstall;

[Desktop Action uninstall]
Name=Uninstall
Exec=$(exec_quote "$folder/velsweep")
EOF
}

data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
menu_dir="$data_home/applications"
mkdir -p "$menu_dir"
launcher > "$menu_dir/$APP_NAME.desktop"

desktop_dir=""
if $desktop; then
  # The desktop folder as the desktop names it (user-dirs.dirs), else ~/Desktop.
  config_home="${XDG_CONFIG_HOME:-$HOME/.config}"
  if [[ -f "$config_home/user-dirs.dirs" ]]; then
    desktop_dir="$(XDG_DESKTOP_DIR=""; . "$config_home/user-dirs.dirs" >/dev/null 2>&1; printf '%s' "${XDG_DESKTOP_DIR:-}")"
  fi
  desktop_dir="${desktop_dir:-$HOME/Desktop}"
  mkdir -p "$desktop_dir"
  launcher > "$desktop_dir/$APP_NAME.desktop"
  chmod 0755 "$desktop_dir/$APP_NAME.desktop"
fi

# The uninstall entry, where the machine hive can be written (the administrator's install).
registry_option=()
[[ -n "$machine_registry" ]] && registry_option=("--machine-registry=$machine_registry")
if "$folder/velsweep" --register-entry "$APP_NAME" "$APP_VERSION" "$folder" "${registry_option[@]}" 2>/dev/null; then
  entry="written"
else
  entry="not written (the list of installed programs needs the administrator)"
fi

cat > "$folder/InstallReport.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<InstallReport>
AppName:$APP_NAME
InstallPath:$folder
AppDataPath:$data_home/Tabrino
CreateStartMenu:true
CreateDesktop:$desktop
ExeLocation:$exe
</InstallReport>
EOF

echo "Installed $APP_NAME $APP_VERSION in $folder"
echo "  launcher: $menu_dir/$APP_NAME.desktop"
[[ -n "$desktop_dir" ]] && echo "  launcher: $desktop_dir/$APP_NAME.desktop"
echo "  uninstall entry: $entry"
echo "Remove it with: $(printf '%q' "$folder/velsweep") (or -silent)"
