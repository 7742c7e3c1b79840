# `cmake --install` makes a runnable tree: install into PREFIX, then play five headless seconds
# from another working folder, with nothing of the build tree to lean on. Run by ctest.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${errors}")
endif()
foreach(expected bin/driftwood share/driftwood/content/world.json)
  if(NOT EXISTS "${PREFIX}/${expected}")
    message(FATAL_ERROR "the installed tree has no ${expected}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ALSOFT_DRIVERS=null
    "${PREFIX}/bin/driftwood" --headless --seconds 5 --data-dir "${PREFIX}/data"
  WORKING_DIRECTORY "${PREFIX}/elsewhere"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT out MATCHES "\"frames\"")
  message(FATAL_ERROR "the installed game did not run (exit ${result}):\n${out}\n${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
