# Unity builds: each target's sources are compiled sixteen to a file, so the headers they share are
# read and their templates instantiated once per sixteen files instead of once per file (the build
# spends most of its time there). Off for the browser build.
#
# Names local to a .cpp file (an unnamed namespace, `static`) then share a scope with the other
# files of the batch. Prefer names that say whose they are; a file that must keep a clashing name
# is listed in DRIFTWOOD_COMPILED_ALONE and compiled on its own.

if(NOT EMSCRIPTEN)
  option(DRIFTWOOD_UNITY "Compile each target's sources in batches (unity build)" ON)
else()
  set(DRIFTWOOD_UNITY OFF)
endif()
set(CMAKE_UNITY_BUILD ${DRIFTWOOD_UNITY})
if(DRIFTWOOD_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC takes a batched .cpp for a header and warns of a file's own types (an unnamed namespace's)
  # held in its coroutine frames, which are no more shared than in the file compiled alone.
  list(APPEND DRIFTWOOD_WARNINGS -Wno-subobject-linkage)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# The recording seam's files are compiled alone too: added to the batches, they shifted the engine's
# files into new ones, and the copy of glm's matrix product the linker kept was one that calls its
# vector product out of line (a seventh more time for a headless run).
file(GLOB DRIFTWOOD_REPLAY_SOURCES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/replay/*.cpp)
# Files added to a target after its batches settled are compiled alone too, so that the others keep
# their batches (a file added mid-list moves every later file into another batch's scope).
set(DRIFTWOOD_COMPILED_ALONE
  ${DRIFTWOOD_REPLAY_SOURCES}
  src/platform/audio/shadowed_audio_device.cpp
  src/platform/services/wall_clock.cpp
  bench/stack_bench.cpp
  bench/tween_bench.cpp
  bench/world_frame_bench.cpp
  src/app/command_line.cpp
  src/autopilot/crew_pilot.cpp
  src/autopilot/raft_pilot.cpp
  src/core/save_range_check.cpp
  src/economy/factory_settings.cpp
  src/economy/store_settings.cpp
  src/platform/content/content_rules.cpp
  src/platform/storage/sqlite_salvage.cpp
  src/platform/storage/utf8_text.cpp
  src/publisher/settings_debug_window.cpp
  src/publisher/vk_config.cpp
  src/render/widget_drawer.cpp
  src/scenes/content_schema.cpp
  src/scenes/raft/save_limits_setup.cpp
  src/scenes/templates/economy_templates.cpp
  src/scenes/templates/map_templates.cpp
  src/scenes/templates/model_builder.cpp
  tests/core/hostile_save_test.cpp
  tests/platform/physics/trigger_test.cpp
  tests/platform/storage/sqlite_salvage_test.cpp)

# Called once every target exists.
function(driftwood_unity_exceptions)
  if(DRIFTWOOD_UNITY AND DRIFTWOOD_COMPILED_ALONE)
    list(TRANSFORM DRIFTWOOD_COMPILED_ALONE PREPEND "${CMAKE_SOURCE_DIR}/")
    set_source_files_properties(${DRIFTWOOD_COMPILED_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
