#!/usr/bin/env bash
# Builds SDL2 for the browser from Debian's source package of the SDL2 the desktop build uses, and
# prints the folder holding its SDL2Config.cmake. The build is kept under build/web-deps keyed by
# the source version, so it runs once per version. The source comes through a private apt
# configuration (its own source list and package lists), leaving the system's apt setup untouched.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
version="$(dpkg-query -W -f='${Version}' libsdl2-dev)"
base="$root/build/web-deps/sdl2-$version"
install="$base/install"
config="$install/lib/cmake/SDL2"
if [ -f "$base/done" ]; then
  echo "$config"
  exit 0
fi
rm -rf "$base"
mkdir -p "$base/apt/lists/partial" "$base/apt/parts" "$base/apt/cache/archives/partial" "$base/src"
. /etc/os-release
cat >"$base/apt/parts/sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$base/apt/parts"
  -o "Dir::State::Lists=$base/apt/lists" -o "Dir::Cache=$base/apt/cache")
{
  apt-get "${apt_opts[@]}" update -qq
  (cd "$base/src" && apt-get "${apt_opts[@]}" source --download-only -qq "libsdl2=$version")
} >&2
tar -xzf "$base"/src/libsdl2_*.orig.tar.gz -C "$base/src"
source_dir="$(find "$base/src" -mindepth 1 -maxdepth 1 -type d -name 'SDL2-*' | head -n 1)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
{
  emcmake cmake -S "$source_dir" -B "$base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "-DCMAKE_INSTALL_PREFIX=$install"
  cmake --build "$base/build"
  cmake --install "$base/build"
} >"$base/build.log" 2>&1 || {
  tail -n 40 "$base/build.log" >&2
  echo "Failed to build SDL2 for the web: see $base/build.log" >&2
  exit 1
}
rm -rf "$base/src" "$base/apt"
touch "$base/done"
echo "$config"
