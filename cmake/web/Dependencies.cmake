# Outside libraries for the web tree. The emscripten toolchain searches only its own sysroot, so
# the header-only libraries come from copies of just their Debian headers (never the whole system
# include folder, whose native headers would shadow the sysroot's), GoogleTest is built from the
# sources Debian ships with the same exception mode as our code, and SDL2 is our own static build.
set(QUILLORY_WEB_SDL2_DIR "" CACHE PATH "Folder holding SDL2Config.cmake of the web build of SDL2")
if(NOT QUILLORY_WEB_SDL2_DIR)
  message(FATAL_ERROR "Failed to configure the web tree: set QUILLORY_WEB_SDL2_DIR (tools/web/build-sdl.sh prints it)")
endif()
set(SDL2_DIR "${QUILLORY_WEB_SDL2_DIR}" CACHE PATH "" FORCE)

set(web_include ${CMAKE_BINARY_DIR}/deps/include)
foreach(folder fmt nlohmann stb)
  if(NOT EXISTS ${web_include}/${folder})
    file(COPY /usr/include/${folder} DESTINATION ${web_include})
  endif()
endforeach()
include_directories(SYSTEM ${web_include})

add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1
  INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
# The web build has no threads.
add_library(Threads::Threads INTERFACE IMPORTED)

if(QUILLORY_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Test programs run under Node on the in-memory file system: compile the module synchronously so
# that main runs as soon as the script is loaded, pass the exit status out, and take over the
# environment (for QUILLORY_DATA_DIR and friends) and mount the folders the tests read.
set(QUILLORY_WEB_TEST_LINK_OPTIONS -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -lnodefs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web/node-pre.js")

include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)
