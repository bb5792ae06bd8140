#!/usr/bin/env bash
# Puts the page around the web build in build/web (or $1): the page, its manifest and service
# worker from web/, the icons drawn from the game's showcase picture, and a gzip copy of every
# file for the server. The service worker's list
# and version are written here, so that a changed file reaches a returning player.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/web}
resources=${ISO_RESOURCES:-build/resources}
python=/usr/bin/python3
mkdir -p "$out"
cp web/index.html web/page.js web/page.css web/manifest.webmanifest "$out/"
"$python" scripts/web/icon.py "$resources/Showcase/meadow.png" "$out"

# Every file the page may ask for, the folder's own address included.
files=$(cd "$out" && find . -maxdepth 1 -type f ! -name '*.gz' ! -name 'sw.js' -printf '%f\n' | sort)
version=$(cd "$out" && sha256sum $files | sha256sum | cut -c1-16)
list="'./'"
for f in $files; do list="$list, '$f'"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/sw.js >"$out/sw.js"

rm -f "$out"/*.gz
# Pictures are compressed already.
for f in $(printf "%s\n" $files sw.js | grep -v "\.png$"); do
  gzip -9 -n -c "$out/$f" >"$out/$f.gz"
done
echo "web page: $out ready, version $version"
