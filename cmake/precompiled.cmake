# Precompiled headers: the standard library, glm, fmt and JSON are most of what every file of ours
# reads (about 170,000 of a test file's 190,000 preprocessed lines), so they are parsed once per
# build instead of once per file. Two headers are built, one for the game's libraries and one for
# the tests (with GoogleTest), and every target reuses one of them.
#
# GCC only: it accepts a header built with other -D options as long as none of them is used in it,
# which lets the libraries and the test programs share one. Clang (the fuzz build) and the browser
# build compile without.
#
#   driftwood_precompiled(TARGET KIND)   KIND is GAME or TESTS

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN)
  option(DRIFTWOOD_PCH "Build with precompiled headers" ON)
else()
  set(DRIFTWOOD_PCH OFF)
endif()

set(DRIFTWOOD_PCH_GAME_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <limits> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp> <fmt/format.h>
  <nlohmann/json.hpp>)
set(DRIFTWOOD_PCH_TEST_HEADERS ${DRIFTWOOD_PCH_GAME_HEADERS} <fstream> <gtest/gtest.h> <gmock/gmock.h>)

# The donors: object libraries of one empty file, with the usage requirements every consumer has.
function(driftwood_pch_donor kind headers)
  set(target driftwood_pch_${kind})
  set(stub "${CMAKE_BINARY_DIR}/pch_${kind}.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// Compiled only to build the precompiled header.\n")
  endif()
  add_library(${target} OBJECT "${stub}")
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_compile_definitions(${target} PRIVATE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
  target_compile_options(${target} PRIVATE ${DRIFTWOOD_WARNINGS})
  target_link_libraries(${target} PRIVATE glm::glm nlohmann_json::nlohmann_json fmt::fmt ${ARGN})
  target_precompile_headers(${target} PRIVATE ${${headers}})
endfunction()

if(DRIFTWOOD_PCH)
  # With the headers precompiled, GCC 12 no longer keeps quiet about the string copies it inlines
  # from the standard library and reports out-of-bounds copies that cannot happen (its known
  # -Warray-bounds and -Wstringop-* false positives on std::string).
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND DRIFTWOOD_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  driftwood_pch_donor(game DRIFTWOOD_PCH_GAME_HEADERS)
endif()

function(driftwood_precompiled target kind)
  if(NOT DRIFTWOOD_PCH)
    return()
  endif()
  if(kind STREQUAL "TESTS")
    if(NOT TARGET driftwood_pch_tests)
      driftwood_pch_donor(tests DRIFTWOOD_PCH_TEST_HEADERS GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${target} REUSE_FROM driftwood_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM driftwood_pch_game)
  endif()
endfunction()
