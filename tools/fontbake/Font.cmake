# The font atlas, baked at build time by tools/fontbake into ${CMAKE_BINARY_DIR}/fonts (the atlas's PNGs that
# FontFiles.cmake names, and ui_font.json): ASCII, content/fonts/charset.txt, the icons of
# content/fonts/icons.txt and every character of the string literals under src/, app/ and content/. Target
# font_atlas (part of ALL). The canvas library's default font is read from that folder; a web build packs it as
# /fonts.
include(${CMAKE_CURRENT_LIST_DIR}/FontFiles.cmake)
list(TRANSFORM LOTESCAPE_FONT_ATLAS_FILES PREPEND ${LOTESCAPE_FONT_DIR}/ OUTPUT_VARIABLE font_outputs)
list(APPEND font_outputs ${LOTESCAPE_FONT_DIR}/ui_font.json)
set(font_charset ${CMAKE_SOURCE_DIR}/content/fonts/charset.txt)
set(font_icons ${CMAKE_SOURCE_DIR}/content/fonts/icons.txt)
file(GLOB_RECURSE font_scanned CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
  ${CMAKE_SOURCE_DIR}/content/*.json)

# The page downloads the atlas: zopfli's deflate packs the same coverage about 8 % smaller than zlib's best (as
# a 16-colour palette, which the loader reads back to the same values). Only when the atlas changed: the baker
# leaves an unchanged atlas untouched.
if(EMSCRIPTEN)
  find_program(LOTESCAPE_ZOPFLIPNG zopflipng REQUIRED)
  set(web_font_pngs)
  foreach(file ${LOTESCAPE_FONT_ATLAS_FILES})
    add_custom_command(OUTPUT ${LOTESCAPE_WEB_FONT_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LOTESCAPE_WEB_FONT_DIR}
      COMMAND ${LOTESCAPE_ZOPFLIPNG} -y --always_zopflify ${LOTESCAPE_FONT_DIR}/${file} ${LOTESCAPE_WEB_FONT_DIR}/${file}
      DEPENDS ${LOTESCAPE_FONT_DIR}/${file}
      COMMENT "Packing the font atlas's ${file} for the page" VERBATIM)
    list(APPEND web_font_pngs ${LOTESCAPE_WEB_FONT_DIR}/${file})
  endforeach()
  add_custom_target(web_font_atlas DEPENDS ${web_font_pngs})
endif()

# The baker used here is built from tools/fontbake/main.cpp alone, so baking never waits for (or breaks with)
# the rest of the project; web builds compile it with the host's compiler, since it must run on this machine.
if(EMSCRIPTEN)
  find_program(LOTESCAPE_HOST_CXX NAMES g++ c++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(font_baker ${CMAKE_BINARY_DIR}/host-tools/fontbake)
  add_custom_command(OUTPUT ${font_baker}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
    COMMAND ${LOTESCAPE_HOST_CXX} -std=c++20 -O2 -o ${font_baker} ${CMAKE_CURRENT_LIST_DIR}/main.cpp -lz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/../../src/engine/core/ProgramUsage.h
    COMMENT "Building the font baker for the host" VERBATIM)
  set(font_baker_dependency ${font_baker})
  set(font_runtime_dir /fonts)
else()
  add_executable(font_baker ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  find_package(ZLIB REQUIRED)
  target_link_libraries(font_baker PRIVATE nlohmann_json::nlohmann_json ZLIB::ZLIB)
  lotescape_target_options(font_baker)
  set(font_baker $<TARGET_FILE:font_baker>)
  set(font_baker_dependency font_baker)
  set(font_runtime_dir ${LOTESCAPE_FONT_DIR})
endif()

add_custom_command(OUTPUT ${font_outputs}
  COMMAND ${font_baker} --out-dir ${LOTESCAPE_FONT_DIR} --bands ${LOTESCAPE_FONT_BANDS} --charset ${font_charset}
          --icons ${font_icons}
          --scan ${CMAKE_SOURCE_DIR}/src --scan ${CMAKE_SOURCE_DIR}/app --scan ${CMAKE_SOURCE_DIR}/content
  DEPENDS ${font_baker_dependency} ${font_charset} ${font_icons} ${font_scanned}
  COMMENT "Baking the font atlas" VERBATIM)
add_custom_target(font_atlas ALL DEPENDS ${font_outputs})
target_compile_definitions(le_engine_canvas PRIVATE LOTESCAPE_FONT_DIR="${font_runtime_dir}")
# The canvas reads the atlas at run time, so every program that draws text (it links the canvas) gets it built,
# including one built alone as a single target.
add_dependencies(le_engine_canvas font_atlas)
