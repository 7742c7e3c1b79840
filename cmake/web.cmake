# The browser build (Emscripten): the same targets as the native build, with the third-party
# libraries that scripts/web-deps built from Debian's source packages into DRIFTWOOD_WEB_CACHE.
# Each stands behind the imported name the native build uses, so the rest of CMakeLists.txt
# does not change for the web.
if(NOT DRIFTWOOD_WEB_CACHE)
  message(FATAL_ERROR "the web build needs -DDRIFTWOOD_WEB_CACHE=<folder of scripts/web-deps>")
endif()
enable_language(C)
set(WEB_PREFIX ${DRIFTWOOD_WEB_CACHE}/prefix)
list(PREPEND CMAKE_PREFIX_PATH ${WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${WEB_PREFIX})

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_PREFIX}/include)

foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  string(REPLACE "::" "_" plain ${name})
  add_library(web_${plain} INTERFACE)
  target_link_libraries(web_${plain} INTERFACE web_headers)
  add_library(${name} ALIAS web_${plain})
endforeach()

# spdlog and fmt in their header-only forms.
add_library(web_spdlog INTERFACE)
target_link_libraries(web_spdlog INTERFACE web_headers)
target_compile_definitions(web_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS web_spdlog)

find_package(box2d 2.4 REQUIRED CONFIG PATHS ${WEB_PREFIX} NO_DEFAULT_PATH)
find_package(SDL2 REQUIRED CONFIG PATHS ${WEB_PREFIX} NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)

# Emscripten's own OpenAL plays through Web Audio.
add_library(web_openal INTERFACE)
target_link_libraries(web_openal INTERFACE openal)
add_library(OpenAL::OpenAL ALIAS web_openal)

# SQLite from its amalgamation; one thread, no extensions to load.
file(GLOB WEB_SQLITE_DIR LIST_DIRECTORIES true ${DRIFTWOOD_WEB_CACHE}/src/sqlite3-*)
list(GET WEB_SQLITE_DIR 0 WEB_SQLITE_DIR)
add_library(web_sqlite STATIC ${WEB_SQLITE_DIR}/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${WEB_SQLITE_DIR})
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

# stb: Debian's libstb holds the implementations natively; here we compile the one we use.
add_library(web_stb STATIC ${CMAKE_SOURCE_DIR}/web/stb_implementation.c)
target_link_libraries(web_stb PUBLIC web_headers)
add_library(PkgConfig::STB ALIAS web_stb)

# GL: WebGL 2 through the GLES 3 headers (render/gl.hpp picks them).
add_library(web_gl INTERFACE)
target_link_options(web_gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(PkgConfig::EPOXY ALIAS web_gl)

# Dear ImGui 1.86 with its SDL and OpenGL ES 3 backends, as libimgui.a carries them natively.
file(GLOB WEB_IMGUI_DIR LIST_DIRECTORIES true ${DRIFTWOOD_WEB_CACHE}/src/imgui-*)
list(GET WEB_IMGUI_DIR 0 WEB_IMGUI_DIR)
add_library(web_imgui STATIC
  ${WEB_IMGUI_DIR}/imgui.cpp ${WEB_IMGUI_DIR}/imgui_draw.cpp ${WEB_IMGUI_DIR}/imgui_tables.cpp
  ${WEB_IMGUI_DIR}/imgui_widgets.cpp ${WEB_IMGUI_DIR}/backends/imgui_impl_sdl.cpp
  ${WEB_IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${WEB_IMGUI_DIR})
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(web_imgui PUBLIC SDL2::SDL2)
add_library(PkgConfig::IMGUI ALIAS web_imgui)

# Everything compiles with exceptions (parsers report through them) and tail calls (the
# routines resume each other by symmetric transfer).
add_compile_options(-fexceptions -mtail-call
  # libc++ 13 keeps the coroutine names in std::experimental (platform/routines/coroutine.hpp);
  # EM_ASM blocks name their arguments $0, $1.
  -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call)
set(DRIFTWOOD_TESTS OFF CACHE BOOL "" FORCE)
set(DRIFTWOOD_BENCH OFF CACHE BOOL "" FORCE)

# The page: driftwood.html and page.js around driftwood.js + .wasm + .data (content and fonts at
# the paths the game reads), with its manifest, icons and offline copy (web/offline_files.py).
function(driftwood_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(out ${CMAKE_BINARY_DIR})

  # The fonts cut down to what the UI bakes (render/ui_fonts.cpp's glyph ranges): the whole
  # DejaVu faces are most of the download, in scripts the game never draws.
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(glyphs "U+0020-017F,U+0400-04FF,U+2010-2026,U+20AC-20BD,U+2190-2195,U+25A0-25CF,U+2600-2606,U+2713-2718,U+2764")
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  set(subset_fonts)
  foreach(face DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT ${out}/fonts/${face}.ttf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/fonts
      COMMAND ${PYFTSUBSET} ${fonts}/${face}.ttf --unicodes=${glyphs} --no-hinting --layout-features=
        --output-file=${out}/fonts/${face}.ttf
      DEPENDS ${fonts}/${face}.ttf VERBATIM)
    list(APPEND subset_fonts ${out}/fonts/${face}.ttf)
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${subset_fonts})
  add_dependencies(${target} ${target}_fonts)

  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=_main,_driftwood_probe,_driftwood_page_hidden,_driftwood_page_shown,_driftwood_download_recording"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency"
    # SHELL: keeps CMake from folding the repeated flag names into one.
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--pre-js ${web}/save_store.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${out}/fonts/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${out}/fonts/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/save_store.js ${subset_fonts})

  # The page's own files, then the list of everything with its sizes and the service worker
  # that keeps them for offline play, named after this build.
  set(page_files driftwood.html page.js manifest.webmanifest)
  set(page_outputs)
  foreach(f ${page_files})
    list(APPEND page_outputs ${out}/${f})
  endforeach()
  add_custom_command(OUTPUT ${page_outputs} ${out}/icon-192.png ${out}/icon-512.png ${out}/files.json ${out}/sw.js
    COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${out}
    COMMAND python3 ${web}/make_icons.py ${out}
    COMMAND python3 ${web}/offline_files.py ${out} ${web}/sw.js
    WORKING_DIRECTORY ${web}
    DEPENDS ${target} ${web}/driftwood.html ${web}/page.js ${web}/manifest.webmanifest ${web}/sw.js
      ${web}/make_icons.py ${web}/offline_files.py
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${page_outputs} ${out}/files.json ${out}/sw.js)
endfunction()
