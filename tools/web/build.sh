#!/usr/bin/env bash
# Builds the web tree (build/web): SDL2 for the browser first (cached by version), then every
# library, the engine and framework test suites (run under Node) and the game's page.
# Extra arguments go to the build (for example --target quillory).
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
(cd "$root" && cmake --preset web "${launcher[@]}" >/dev/null)
cmake --build "$root/build/web" "$@"
