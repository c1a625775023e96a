#!/usr/bin/env bash
# Builds the web tree (build/web): SDL2 for the browser first (cached by version), the level
# content by the generator in a small tree of the build machine's own (build/web-content, cached
# on its inputs), then every library, the engine and framework test suites (run under Node) and
# the game's page, which packages that content. Extra arguments go to the build (for example
# --target quillory).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# Debian's emcc needs its node modules (acorn) on Node's search path for optimised links.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
QUILLORY_WEB_SDL2_DIR="$(bash "$root/tools/web/build-sdl.sh")"
export QUILLORY_WEB_SDL2_DIR
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The generator runs on the build machine: its tree builds nothing but the render step.
content_tree="$root/build/web-content"
cmake -S "$root" -B "$content_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_BUILD_TESTS=OFF \
  -DQUILLORY_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$content_tree" --target level_content_render >/dev/null
(cd "$root" && cmake --preset web "${launcher[@]}" "-DQUILLORY_WEB_CONTENT=$content_tree/content" >/dev/null)
cmake --build "$root/build/web" "$@"
