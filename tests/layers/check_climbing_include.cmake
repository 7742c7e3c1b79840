# An include that climbs a layer must not compile, and the same file with an allowed include must:
# stacks may use core, not economy. Run by ctest (see cmake/layers.cmake).
file(MAKE_DIRECTORY "${WORK_DIR}")
set(cases
  "allowed|core/stack_data.hpp|0"
  "climbing|economy/store_controller.hpp|1")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 label)
  list(GET parts 1 header)
  list(GET parts 2 should_fail)
  set(source "${WORK_DIR}/${label}.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only -DGLM_ENABLE_EXPERIMENTAL -I "${LAYERS}/stacks" "${source}"
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(should_fail)
    if(result EQUAL 0)
      message(FATAL_ERROR "stacks compiled #include \"${header}\": a climbing include must not build")
    endif()
    string(FIND "${errors}" "${header}: No such file" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "#include \"${header}\" failed for another reason than the layer:\n${errors}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "stacks could not compile #include \"${header}\", which it may use:\n${errors}")
  endif()
endforeach()
message(STATUS "stacks builds with core/ and fails on economy/")
