# An include outside a layer's USES must not compile, and the same file with an allowed include
# must: each case compiles one #include against the layer's own include folder. Run by ctest
# (see cmake/layers.cmake).
file(MAKE_DIRECTORY "${WORK_DIR}")
# layer | header | 1 when it must fail
set(cases
  "stacks|core/stack_data.hpp|0"
  "stacks|economy/store_controller.hpp|1"
  "frontend|characters/i_input.hpp|0"
  "frontend|economy/store_controller.hpp|1"
  "sound|core/channel_names.hpp|0"
  "sound|battle/battle_flow.hpp|1"
  "publisher|platform/signals/channel.hpp|0"
  "publisher|core/data_manager.hpp|1")
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 header)
  list(GET parts 2 should_fail)
  math(EXPR index "${index} + 1")
  set(source "${WORK_DIR}/case_${index}.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only -DGLM_ENABLE_EXPERIMENTAL -I "${LAYERS}/${layer}" "${source}"
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(should_fail)
    if(result EQUAL 0)
      message(FATAL_ERROR "${layer} compiled #include \"${header}\": an include outside its USES must not build")
    endif()
    string(FIND "${errors}" "${header}: No such file" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${layer}: #include \"${header}\" failed for another reason than the layer:\n${errors}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "${layer} could not compile #include \"${header}\", which it may use:\n${errors}")
  endif()
endforeach()
message(STATUS "each layer builds with what it uses and fails on what it does not")
