# The web build: programs become <name>.js + <name>.wasm (+ <name>.data for packed files) beside a copy of our
# own page, web/index.html, set to load them. The toolchain's own HTML output is not used (its minifier fails on
# this machine), so the page is ours from the start.

# The toolchain's JavaScript optimizer runs under node and needs Debian's acorn module; every link gets the
# module path, so `cmake --build build/web` works from any shell, not only through the preset.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# No GLFW 3: the canvas, its context and its events are WebPlatform's (src/engine/platform), and the desktop
# window's code fails to link here instead of half-working in the browser. WebGL 2 as it is, without the GLES 3
# emulation (FULL_ES3): the renderer draws from buffer objects only.
set(LOTESCAPE_WEB_LINK_OPTIONS
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lopenal)

# lotescape_web_program(target [PACKAGE] [PRELOAD <source path>@<path in the program> ...]): link options,
# packed files and the page for one program. Each packed path is a file or a folder of the source tree or the
# build. PACKAGE makes the folder a player is served after each link (web/Package.cmake): hashed names, the
# service worker, the manifest, pre-compressed copies.
find_program(LOTESCAPE_GZIP gzip REQUIRED)
find_program(LOTESCAPE_BROTLI brotli REQUIRED)
function(lotescape_web_program target)
  cmake_parse_arguments(WEB "PACKAGE" "" "PRELOAD" ${ARGN})
  target_link_options(${target} PRIVATE ${LOTESCAPE_WEB_LINK_OPTIONS})
  foreach(entry ${WEB_PRELOAD})
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${entry}")
    string(REGEX REPLACE "@.*$" "" source ${entry})
    # Relinks when a packed file changes (a folder is watched through its files).
    if(IS_DIRECTORY ${source})
      file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${source}/*)
    else()
      set(packed ${source})
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
  endforeach()
  set(LOTESCAPE_WEB_APP ${target})
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source_dir})
    set(dir ${CMAKE_BINARY_DIR}/${relative})
  endif()
  if(NOT WEB_PACKAGE)
    configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${dir}/index.html @ONLY)
    return()
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${dir}/page/index.html @ONLY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DAPP=${target} -DTEMPLATE=${dir}/page/index.html
            -DWEB=${CMAKE_SOURCE_DIR}/web -DBROTLI=${LOTESCAPE_BROTLI} -DGZIP=${LOTESCAPE_GZIP}
            -P ${CMAKE_SOURCE_DIR}/web/Package.cmake
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/Package.cmake)
endfunction()

# The platform probe the browser tests drive (web/probe): input, canvas size and storage without the game.
add_executable(web_probe ${CMAKE_SOURCE_DIR}/web/probe/main.cpp)
target_link_libraries(web_probe PRIVATE le_engine_platform le_engine_app)
lotescape_target_options(web_probe)
set_target_properties(web_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-probe)
lotescape_web_program(web_probe)

# The web host's probe the browser tests drive (web/hostprobe): the bridge on the page's host, without the game.
add_executable(web_host_probe ${CMAKE_SOURCE_DIR}/web/hostprobe/main.cpp)
target_link_libraries(web_host_probe PRIVATE le_platform le_engine_app)
lotescape_target_options(web_host_probe)
set_target_properties(web_host_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-host-probe)
lotescape_web_program(web_host_probe)
