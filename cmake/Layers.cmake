# Layering of the static libraries. Each library has a rank; a library may link only to
# libraries of a strictly lower rank, so a dependency that points upwards or sideways fails
# at configure time instead of growing quietly.
set(QUILLORY_LAYER_RANKS
  engine_base_desktop 0
  engine_base_web     0
  engine_base       1
  engine_core      10
  engine_core_desktop 11
  engine_core_web     11
  engine_async     20
  engine_reactive  20
  engine_di        30
  engine_messaging 31
  engine_tween     30
  engine_animation 30
  engine_assets_http  39
  engine_assets_fetch 39
  engine_assets    40
  engine_scene     41
  engine_input     45
  engine_ui        50
  engine_world     48
  engine_particles 55
  engine_text      55
  engine_render    60
  engine_audio     60
  engine_audio_sdl 60
  engine_audio_null 60
  engine_platform  61
  engine_sdk_standin       62
  engine_sdk_remoteconfig  63
  engine_sdk_crash         63
  engine_sdk_crash_native  64
  engine_sdk_crash_web     64
  engine_sdk_consent       63
  engine_sdk_mediation     63
  framework_util         100
  framework_di           100
  framework_statemachine 101
  framework_commands     102
  framework_save         103
  framework_variables    104
  framework_assets       103
  framework_balance      104
  framework_pools        104
  framework_ids          103
  ui_animation  200
  ui_input      200
  ui_scroll     205
  ui_controls   210
  ui_binding    211
  ui_core       220
  ui_components 230
  meta_records           300
  level_config           305
  tutorial_contracts     320
  analytics_contracts    320
  events_contracts       330
  app_startup            340
  events_startup         341
  app_remoteconfig       341
  analytics_startup      342
  ads_contracts          342
  app_data               342
  app_steps              343
  app_audio              343
  app_save               345
  app_shell              350
  level_model            400
  level_save             410
  level_content          420
  level_screen           430
  level_camera           435
  level_effects          440
  level_view             445
  level_play             460
  level_popups           515
  level_hud              520
  meta_boosters          500
  meta_profile           505
  meta_levelboosters     547
  meta_reward            545
  meta_collection        546
  meta_installer         548
  meta_biglevels         550
  level_end              560
  level_loading          570
  level_scope            580
  level_scene            590
  level_lobby            595
  level_states           597
  meta_lobby             598
  app_settings           598
  app_debug              599
  game_placeholders      900
  game_composition       910
  game_autoplay          920
  game_sample            900
  tools_levelgen         950
)

function(quillory_layer_rank name out)
  list(FIND QUILLORY_LAYER_RANKS ${name} index)
  if(index EQUAL -1)
    message(FATAL_ERROR "Failed to find layer '${name}': add it to cmake/Layers.cmake")
  endif()
  math(EXPR index "${index} + 1")
  list(GET QUILLORY_LAYER_RANKS ${index} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# quillory_add_library(<name> [DEPS <project libraries>...] [EXTERNAL <outside targets>...])
# Builds every .cpp of the calling folder into one static library.
function(quillory_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTERNAL;SOURCES" ${ARGN})
  quillory_layer_rank(${name} own_rank)
  foreach(dep ${ARG_DEPS})
    quillory_layer_rank(${dep} dep_rank)
    if(NOT dep_rank LESS own_rank)
      message(FATAL_ERROR "Failed to link '${name}' to '${dep}': a library links only to lower layers")
    endif()
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${ARG_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_EXTERNAL})
endfunction()

# quillory_add_test(<name> LIBS <libraries>... [DESKTOP_ONLY <files>...]): one GoogleTest
# executable from the .cpp files of the calling folder, registered with CTest under a time limit so
# a hang fails the run. DESKTOP_ONLY files need what the browser lacks (sockets, threads, a second
# process) and are left out of the web tree.
function(quillory_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;DESKTOP_ONLY" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    foreach(file ${ARG_DESKTOP_ONLY})
      list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QUILLORY_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${name}")
  if(EMSCRIPTEN)
    # The program sees only the in-memory file system plus these read-only inputs.
    target_link_options(${name} PRIVATE ${QUILLORY_WEB_TEST_LINK_OPTIONS})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "QUILLORY_NODE_MOUNTS=${PROJECT_SOURCE_DIR}/content:${PROJECT_SOURCE_DIR}/tests/engine/assets/fixture:/usr/share/fonts/truetype/dejavu")
  endif()
endfunction()

# quillory_add_bench(<name> LIBS <libraries>...): one Google Benchmark executable.
function(quillory_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
