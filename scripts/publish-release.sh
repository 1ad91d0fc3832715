#!/usr/bin/env bash
# Publishes a release as a folder of static files that any https host can serve:
#
#   scripts/publish-release.sh VERSION [PROGRAM [FOLDER]]
#
# PROGRAM is build/windows/Quillo.exe unless named, FOLDER build/publish. The folder holds
#   index.html               the home page: the release notice "0【VERSION|Quillo发布|SHA-256 …】0"
#   f_ht/ajcx/ml.aspx        the folder listing the update check asks for (query ignored)
#   f_ht/ajcx/wj.aspx        the file listing of the release folder, linking to the program
#   release/VERSION/Quillo.exe
# Point the settings 发布页地址 at the folder's address ("https://host/") and 文件列表地址 at
# the same address without the last "/"; the listing's link is relative, so the folder may
# also be served below the host's root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=${1:-}
program=${2:-$root/build/windows/Quillo.exe}
folder=${3:-$root/build/publish}
folder_name="Quillo发布"

# The update check reads up to six numbers separated by dots, and names a folder after them.
if ! [[ $version =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,5}$ ]]; then
  echo "usage: $0 VERSION [PROGRAM [FOLDER]]   (VERSION like 19.9.14)" >&2
  exit 2
fi
if [ "$(head -c 2 "$program" 2>/dev/null)" != "MZ" ]; then
  echo "$program is no Windows program" >&2
  exit 1
fi

digest=$(sha256sum "$program" | cut -d' ' -f1)
rm -rf "$folder/index.html" "$folder/f_ht" "$folder/release"
mkdir -p "$folder/f_ht/ajcx" "$folder/release/$version"
cp "$program" "$folder/release/$version/Quillo.exe"

cat >"$folder/index.html" <<EOF
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Quillo $version</title></head>
<body>
<h1>Quillo $version</h1>
<p>0【$version|$folder_name|SHA-256 $digest】0</p>
<p><a href="release/$version/Quillo.exe">Quillo.exe</a> SHA-256: <code>$digest</code></p>
</body></html>
EOF

# The service sends its listings percent-escaped UTF-8.
escape() { python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }
escape "<ul><li id=\"ml_1\" class=\"gml\"><a>$folder_name</a></li></ul>" >"$folder/f_ht/ajcx/ml.aspx"
# Relative to the file listing's address, so it holds wherever the folder is served.
escape "<li><a data-url=\"../../release/$version/Quillo.exe\">Quillo.exe</a></li>" \
  >"$folder/f_ht/ajcx/wj.aspx"

echo "Published Quillo $version (SHA-256 $digest) in $folder"
