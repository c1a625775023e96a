# quillory_web_page(<target>): links an executable as a web page: <target>.html from our shell,
# with the browser frame loop, the default font in the page's file system, and the persistent data
# folder on IndexedDB, loaded before main runs (shell-pre.js).
function(quillory_web_page target)
  target_link_libraries(${target} PRIVATE engine_core_web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/cmake/web/shell.html"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web/shell-pre.js"
    "SHELL:--preload-file ${font}@${font}"
    -sFORCE_FILESYSTEM=1 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=64MB
    # SDL's web audio calls these runtime helpers from its inline JavaScript (a file, as the
    # names start with a dollar sign that the build's shell would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-functions.json"
    # Debian's emcc calls the HTML minifier with a malformed command line.
    -sMINIFY_HTML=0)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/web/shell.html ${PROJECT_SOURCE_DIR}/cmake/web/shell-pre.js)
endfunction()
