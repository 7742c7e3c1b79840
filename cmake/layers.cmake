# driftwood_layer(): one static library per folder of src/, which can include only its own folder
# and the folders of the layers it uses (and, for their headers, what those use).
#
# Each layer compiles against a directory of its own in the build tree that holds symbolic links to
# the src/ folders it may use, and nothing else: an #include outside them finds no file and the
# build fails. Sources are globbed per folder, so a new file (or a folder that does not exist
# yet) is picked up on the next build. A source belongs to the layer with the deepest folder that
# holds it (battle/combat/ is its own layer below battle/).
#
#   driftwood_layer(NAME FOLDERS folder... [USES layer...])
#   driftwood_layer_target(NAME)
#
# DRIFTWOOD_ALL_LAYER_FOLDERS must list every layer's folder before the first call.
# driftwood_layer() lays out what a layer sees, bottom to top; driftwood_layer_target() makes its
# library later, in whatever order the build should start them (the order targets are written is
# the order Ninja starts their jobs).

set(DRIFTWOOD_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

function(driftwood_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "FOLDERS;USES")
  set(visible ${L_FOLDERS})
  foreach(lower ${L_USES})
    get_property(lower_visible GLOBAL PROPERTY DRIFTWOOD_LAYER_VISIBLE_${lower})
    list(APPEND visible ${lower_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY DRIFTWOOD_LAYER_VISIBLE_${name} ${visible})
  set_property(GLOBAL APPEND PROPERTY DRIFTWOOD_LAYERS ${name})

  # The include directory: one link per visible folder whose parent folder is not visible itself.
  set(root "${DRIFTWOOD_LAYER_ROOT}/${name}")
  file(REMOVE_RECURSE "${root}")
  foreach(folder ${visible})
    set(covered FALSE)
    foreach(other ${visible})
      string(FIND "${folder}" "${other}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(NOT covered)
      get_filename_component(parent "${root}/${folder}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()

  set_property(GLOBAL PROPERTY DRIFTWOOD_LAYER_ARGS_${name} "${ARGN}")
endfunction()

function(driftwood_layer_target name)
  get_property(args GLOBAL PROPERTY DRIFTWOOD_LAYER_ARGS_${name})
  cmake_parse_arguments(L "" "" "FOLDERS;USES" ${args})
  set(root "${DRIFTWOOD_LAYER_ROOT}/${name}")

  # Sources: every .cpp under the layer's folders, less those of deeper layers' folders.
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(deeper ${DRIFTWOOD_ALL_LAYER_FOLDERS})
      string(FIND "${deeper}" "${folder}/" at)
      if(at EQUAL 0)
        list(FILTER found EXCLUDE REGEX "/src/${deeper}/")
      endif()
    endforeach()
    list(APPEND sources ${found})
  endforeach()

  set(target driftwood_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PRIVATE "${root}")
    target_compile_options(${target} PRIVATE ${DRIFTWOOD_WARNINGS})
    driftwood_precompiled(${target} GAME)
    foreach(lower ${L_USES})
      target_link_libraries(${target} PUBLIC driftwood_${lower})
    endforeach()
  else()
    # A folder still to be written: nothing to build, but the layers above link through it.
    add_library(${target} INTERFACE)
    foreach(lower ${L_USES})
      target_link_libraries(${target} INTERFACE driftwood_${lower})
    endforeach()
  endif()
endfunction()

# The checks that keep the layers honest, as tests: an include outside a layer's USES fails to
# compile, the USES lists are what the code includes, and no header below the game manager names it.
function(driftwood_layer_tests)
  add_test(NAME layers.ClimbingIncludeFailsToBuild
    COMMAND ${CMAKE_COMMAND}
      -DCXX=${CMAKE_CXX_COMPILER}
      -DLAYERS=${DRIFTWOOD_LAYER_ROOT}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK_DIR=${CMAKE_BINARY_DIR}/layer_checks
      -P ${CMAKE_SOURCE_DIR}/tests/layers/check_climbing_include.cmake)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME layers.UsesAreWhatTheCodeIncludes
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/layer_graph --check)
  endif()
endfunction()
