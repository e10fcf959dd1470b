# Where the baked font lands and what its files are called, for Font.cmake, which bakes it, and for the web
# programs, which pack it. The page's start decodes the atlas a band per task (ui_font.0.png ... from the top),
# each short enough that the page never stops answering for long; a desktop reads its one PNG at once.
set(LOTESCAPE_FONT_DIR ${CMAKE_BINARY_DIR}/fonts CACHE INTERNAL "Folder of the baked font atlas")
set(LOTESCAPE_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts-web)  # the atlas as the page downloads it
if(EMSCRIPTEN)
  set(LOTESCAPE_FONT_BANDS 8)
  set(LOTESCAPE_FONT_ATLAS_FILES)
  math(EXPR last_band "${LOTESCAPE_FONT_BANDS} - 1")
  foreach(band RANGE ${last_band})
    list(APPEND LOTESCAPE_FONT_ATLAS_FILES ui_font.${band}.png)
  endforeach()
else()
  set(LOTESCAPE_FONT_BANDS 1)
  set(LOTESCAPE_FONT_ATLAS_FILES ui_font.png)
endif()
