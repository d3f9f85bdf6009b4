# The web build (Emscripten): the same targets the desktop build finds through Debian's packages,
# made from the sysroot tools/web/build-deps.sh builds, so every module links the same names on
# both. Configure with `emcmake cmake -DPITCHSIDE_WEB_SYSROOT=DIR` (`make web` does).

set(PITCHSIDE_WEB_SYSROOT "" CACHE PATH "Libraries built for wasm by tools/web/build-deps.sh")
if(NOT EXISTS "${PITCHSIDE_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "PITCHSIDE_WEB_SYSROOT (${PITCHSIDE_WEB_SYSROOT}) is not a finished web sysroot; "
                      "run tools/web/build-deps.sh")
endif()
set(web_include "${PITCHSIDE_WEB_SYSROOT}/include")
set(web_lib "${PITCHSIDE_WEB_SYSROOT}/lib")

# C++ exceptions carry the content loaders' errors (scene and clip files), as on the desktop.
set(PITCHSIDE_WEB_EXCEPTIONS -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${PITCHSIDE_WEB_EXCEPTIONS}>")
add_link_options(${PITCHSIDE_WEB_EXCEPTIONS})
# Coroutines come through the shim in engine/core/Coroutine.h; EM_ASM blocks name $0, $1, ...
# (after the project's warnings, which -Wpedantic would otherwise turn back on).
list(APPEND PITCHSIDE_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)

function(pitch_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${L_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

pitch_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_include})
pitch_web_library(fmt::fmt INCLUDE ${web_include} DEFINES FMT_HEADER_ONLY=1)
pitch_web_library(pugixml::pugixml INCLUDE ${web_include} LIBS ${web_lib}/libpugixml.a)
pitch_web_library(PkgConfig::SDL2 INCLUDE ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
pitch_web_library(PkgConfig::BULLET INCLUDE ${web_include}/bullet
  LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
# WebGL 2 through Emscripten's GLES 3 headers; the page's context is made by SDL.
pitch_web_library(OpenGL::GL LIBS "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
# One thread: the browser's main loop.
pitch_web_library(Threads::Threads)
set(STB_INCLUDE_DIRS ${web_include}/stb)

# The program as the page loads it: pitchside.js, pitchside.wasm and pitchside.data (the
# content folder and the fonts, at the paths the desktop build reads them from); tools/web/site.py
# puts them on the site with the page.
function(pitch_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=_main,_pitchside_query
    -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS
    -lidbfs.js
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
    # SDL's audio and video backends call these runtime helpers from their JavaScript.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  # A change of content repacks the data file.
  file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_assets} ${CMAKE_SOURCE_DIR}/web/library.js
    ${CMAKE_SOURCE_DIR}/web/library-functions.json)
endfunction()

# The web app's icons, drawn from the game's own ball picture at build time by a small program
# that Node runs (tools/web/site.py puts them on the site).
find_program(PITCHSIDE_NODE NAMES node nodejs REQUIRED)
function(pitch_web_icons)
  add_executable(pitchside_icons ${CMAKE_SOURCE_DIR}/tools/web/AppIcons.cpp)
  target_compile_options(pitchside_icons PRIVATE ${PITCHSIDE_WARNINGS})
  target_include_directories(pitchside_icons SYSTEM PRIVATE ${STB_INCLUDE_DIRS})
  target_link_libraries(pitchside_icons PRIVATE game_art)
  set_target_properties(pitchside_icons PROPERTIES SUFFIX ".js")
  target_link_options(pitchside_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0)
  set(icons ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icons}/icon-512.png ${icons}/icon-192.png ${icons}/icon-180.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    COMMAND ${PITCHSIDE_NODE} ${CMAKE_BINARY_DIR}/pitchside_icons.js ${icons}
    DEPENDS pitchside_icons)
  add_custom_target(pitchside_app_icons ALL DEPENDS ${icons}/icon-512.png)
endfunction()
