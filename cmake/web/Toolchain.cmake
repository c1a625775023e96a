# The browser toolchain: Debian's emscripten (clang 14, libc++) on top of its own CMake platform
# file. Tests run under Node; the SDL2 the web tree links is our own build of Debian's SDL2
# source (tools/web/build-sdl.sh), given as QUILLORY_WEB_SDL2_DIR.
set(QUILLORY_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Folder of the emscripten installation")
include(${QUILLORY_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The platform file's default emulator carries a flag that current Node refuses.
find_program(QUILLORY_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUILLORY_NODE}" CACHE FILEPATH "Runs the test programs" FORCE)

# Native WebAssembly exceptions: smaller and faster than the JavaScript-based ones, and deep
# synchronous call chains that throw stay within Node's stack. The coroutine header warning is
# about clang 14 taking the experimental header, which is what it has.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
