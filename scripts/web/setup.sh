#!/usr/bin/env bash
# Sets up what the web build needs and builds the C libraries for it, skipping what is there:
#   1. Debian's emscripten, dpkg-dev (which unpacks source packages) and fonttools (which
#      scripts/web/pack.py subsets the fonts with);
#   2. a deb-src entry for the release this machine runs, beside its deb entries;
#   3. the Debian source packages of SDL2, SDL2_ttf, FreeType, SDL2_mixer, SQLite, LZ4,
#      giflib and zlib, unpacked into build/web-deps/src;
#   4. each library built with emcmake/emconfigure and installed into build/web-deps/prefix.
# A library whose stamp file is in the prefix is not built again, so CI keeps build/web-deps
# between runs. The header-only libraries (nlohmann-json, fmt, msgpack-cxx) come from the
# desktop packages that scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
deps=${ISO_WEB_DEPS:-$root/build/web-deps}
jobs=${ISO_JOBS:-$(nproc)}
# Debian's emscripten tools find their JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
# Every compile goes through ccache when it is there: a fresh clone's build/ is empty, and the
# libraries are then mostly served from the cache.
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
cmake_launcher=()
[ ${#launcher[@]} -gt 0 ] && cmake_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

apt_install() {
  for attempt in 1 2 3 4 5; do
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null && return 0
    echo "web setup: apt-get is busy, trying again ($attempt)" >&2
    sleep 10
  done
  return 1
}

install_toolchain() {
  local missing=()
  for p in emscripten dpkg-dev fonttools; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web setup: installing ${missing[*]}"
  as_root apt-get update -qq
  apt_install "${missing[@]}"
}

# The source entries mirror the binary ones, so the sources are those of the installed release.
add_source_entries() {
  local list=/etc/apt/sources.list.d/isopaint-src.sources
  local legacy=/etc/apt/sources.list.d/isopaint-src.list
  [ -f "$list" ] || [ -f "$legacy" ] && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee "$legacy" >/dev/null
  fi
  as_root apt-get update -qq
}

# fetch SOURCE-PACKAGE DIR-NAME: unpacks the package's source as src/DIR-NAME.
fetch() {
  local package=$1 name=$2
  [ -d "$deps/src/$name" ] && return 0
  mkdir -p "$deps/src/download"
  # Newest first; a mirror may carry the binaries of an update without its sources.
  local version fetched=
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if (cd "$deps/src/download" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
      fetched=$version
      break
    fi
    rm -rf "${deps:?}/src/download/"*
  done
  [ -n "$fetched" ] || { echo "web setup: no source of $package could be fetched" >&2; return 1; }
  local unpacked
  unpacked=$(find "$deps/src/download" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$deps/src/$name"
  rm -rf "$deps/src/download"
}

built() { [ -f "$deps/prefix/.built-$1" ]; }
mark_built() { touch "$deps/prefix/.built-$1"; }

# cmake_lib NAME [CMAKE-OPTIONS...]: a CMake project from src/NAME.
cmake_lib() {
  local name=$1; shift
  built "$name" && return 0
  echo "web setup: building $name"
  emcmake cmake -S "$deps/src/$name" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DCMAKE_PREFIX_PATH="$deps/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$deps/prefix" -DBUILD_SHARED_LIBS=OFF "${cmake_launcher[@]}" "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; return 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; return 1; }
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
  mark_built "$name"
}

build_sqlite() {
  built sqlite && return 0
  echo "web setup: building sqlite"
  local out="$deps/build/sqlite"
  mkdir -p "$out" "$deps/prefix/include" "$deps/prefix/lib"
  # The amalgamation is made by the source tree's own build; the web needs only sqlite3.c.
  if [ ! -f "$out/sqlite3.c" ]; then
    (cd "$out" && "$deps/src/sqlite/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  fi
  # No threads in the page: the store's writer runs on the main thread.
  "${launcher[@]}" emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$deps/prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$deps/prefix/include/"
  mark_built sqlite
}

# plain_lib NAME LIBRARY "SOURCES" "HEADERS" [FLAGS...]: C files of src/NAME compiled into one archive, for
# libraries whose own build has no use on the web.
plain_lib() {
  local name=$1 library=$2 sources=$3 headers=$4
  shift 4
  built "$name" && return 0
  echo "web setup: building $name"
  local out="$deps/build/$name" objects=() file
  mkdir -p "$out" "$deps/prefix/include" "$deps/prefix/lib"
  for file in $sources; do
    "${launcher[@]}" emcc -O2 "$@" -c "$deps/src/$name/$file" -o "$out/$(basename "$file" .c).o"
    objects+=("$out/$(basename "$file" .c).o")
  done
  emar rcs "$deps/prefix/lib/$library" "${objects[@]}"
  for file in $headers; do cp "$deps/src/$name/$file" "$deps/prefix/include/"; done
  mark_built "$name"
}

# The header-only libraries, copied from the desktop packages: the web compiler must not see the
# rest of /usr/include.
copy_header_libs() {
  built headers && return 0
  mkdir -p "$deps/prefix/include"
  cp -r /usr/include/fmt /usr/include/nlohmann /usr/include/msgpack /usr/include/msgpack.hpp \
    "$deps/prefix/include/"
  mark_built headers
}

main() {
  install_toolchain
  add_source_entries
  mkdir -p "$deps/src" "$deps/build" "$deps/prefix"
  fetch zlib zlib
  fetch libsdl2 sdl2
  fetch freetype freetype
  fetch libsdl2-ttf sdl2-ttf
  fetch libsdl2-mixer sdl2-mixer
  fetch sqlite3 sqlite
  fetch lz4 lz4
  fetch giflib giflib

  plain_lib zlib libz.a "adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c" "zlib.h zconf.h" \
    -DHAVE_UNISTD_H -DHAVE_STDARG_H
  cmake_lib sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  cmake_lib sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # The game's sounds are WAV files, which SDL2_mixer reads without any codec library.
  cmake_lib sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  build_sqlite
  plain_lib lz4 liblz4.a lib/lz4.c lib/lz4.h
  # The encoder and what it needs; the decoder is built too, so that the archive is the library.
  plain_lib giflib libgif.a "dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c
    openbsd-reallocarray.c quantize.c" gif_lib.h
  copy_header_libs
  echo "web setup: libraries ready in $deps/prefix"
}

main "$@"
