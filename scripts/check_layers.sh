#!/usr/bin/env bash
# Checks that every folder under src/ includes only itself and the layers beneath it, as the
# README's layout table says. Prints each wrong include and fails when there is one.
set -uo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"

# folder -> the folders it may include besides itself
declare -A may=(
  [core]=""
  [platform]="core"
  [ui]="core"
  [placement]="core ui"
  [phrases]="core ui placement"
  [delivery]="core ui placement phrases"
  [emoticons]="core ui placement phrases delivery"
  [net]="core ui"
  [maintenance]="core ui placement phrases delivery emoticons net"
  [app]="core ui placement phrases delivery emoticons net maintenance"
  [headless]="core ui"
  [win32]="core ui app"
)

wrong=0
while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  if [ -z "${may[$folder]+set}" ]; then
    echo "$relative: the folder $folder has no place in the layers"
    wrong=1
    continue
  fi
  while IFS= read -r included; do
    top=${included%%/*}
    [ "$top" = "$included" ] && continue            # a file beside it
    [ -d "$src/$top" ] || continue                   # not one of ours
    [ "$top" = "$folder" ] && continue
    case " ${may[$folder]} " in *" $top "*) continue ;; esac
    echo "$relative includes $included: $folder may include only ${may[$folder]:-itself}"
    wrong=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

[ "$wrong" -eq 0 ] && echo "layers: every include points down"
exit "$wrong"
