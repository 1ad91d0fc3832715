#!/usr/bin/env bash
# Checks that every folder under src/ includes only itself and the layers beneath it, as the
# README's layout table says. Prints each wrong include and fails when there is one.
set -uo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"

# folder -> the folders it may include besides itself
declare -A may=(
  [core/text]=""
  [core/ports]="core/text"
  [core/storage]="core/text core/ports"
  [core/archive]="core/text core/storage"
  [core/pictures]="core/text"
  [core/backends]="core/text core/ports core/storage"
  [platform]="core"
  [ui]="core"
  [placement]="core ui"
  [phrases]="core ui placement"
  [delivery]="core ui placement phrases"
  [emoticons]="core ui placement phrases delivery"
  [search]="core ui placement phrases delivery"
  [net]="core ui"
  [maintenance]="core ui placement phrases delivery emoticons net"
  [app]="core ui placement phrases delivery emoticons search net maintenance"
  [headless]="core ui"
  [win32]="core ui app"
)

# A file's layer: its top folder, or for the core its folder inside the core.
layer_of() {
  case "$1" in
    core/*/*) local rest=${1#core/}; echo "core/${rest%%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

wrong=0
while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=$(layer_of "$relative")
  if [ -z "${may[$folder]+set}" ]; then
    echo "$relative: the folder $folder has no place in the layers"
    wrong=1
    continue
  fi
  while IFS= read -r included; do
    [ "${included%%/*}" = "$included" ] && continue  # a file beside it
    [ -d "$src/${included%%/*}" ] || continue        # not one of ours
    top=$(layer_of "$included")
    # The core's own folders are one layer to the folders above it.
    case "$folder" in core/*) ;; *) top=${top%%/*} ;; esac
    [ "$top" = "$folder" ] && continue
    case " ${may[$folder]} " in *" $top "*) continue ;; esac
    echo "$relative includes $included: $folder may include only ${may[$folder]:-itself}"
    wrong=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

[ "$wrong" -eq 0 ] && echo "layers: every include points down"
exit "$wrong"
