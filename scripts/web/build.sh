#!/usr/bin/env bash
# Builds the game for the web. Produces, in build/web/ (or $ISO_WEB_OUT):
#   isopaint.js    the program's loader (no page: the page around it is web/'s), which reads
#                  the game's flags from Module.arguments and logs to the console;
#   isopaint.wasm  the game itself;
#   isopaint.data  the packed files: the resource folder at /resources and the fonts at the
#                  paths the desktop reads them from (/usr/share/fonts/...).
# The files packed are staged in build/web-stage/ first by scripts/web/pack.py, which cuts the
# fonts down to the characters the game's texts use.
# Runs scripts/web/setup.sh (toolchain and libraries, skipped when present) and the desktop
# build (which generates the resource folder) first.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${ISO_JOBS:-$(nproc)}
out=${ISO_WEB_OUT:-$root/build/web}
stage=$root/build/web-stage
export NODE_PATH=/usr/share/nodejs
# em++ compiles go through ccache (CMake's launcher), with paths relative to the checkout.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

bash scripts/web/setup.sh
bash scripts/build.sh

mkdir -p "$stage" "$out"
/usr/bin/python3 scripts/web/pack.py build/resources "$stage"
# The program is linked again (which packs the files) only when a staged file changed.
(cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$stage.digest.new"
cmp -s "$stage.digest.new" "$stage.digest" || mv "$stage.digest.new" "$stage.digest"
rm -f "$stage.digest.new"

emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DISO_WEB_DEPS="$root/build/web-deps/prefix" -DISO_WEB_STAGE="$stage" -DISO_WEB_OUTPUT="$out" >/dev/null
cmake --build build/web-build -j "$jobs" --target isopaint
echo "web build: $out/isopaint.js, isopaint.wasm, isopaint.data"
