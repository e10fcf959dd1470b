# What keeps builds short: ccache where it is installed, and precompiled headers. (The sanitizer preset also
# compiles at -O1 with line tables only, -g1: reports keep their file:line stacks, and the build takes little
# more than half the time of -O2 -g.)

option(LOTESCAPE_PCH "Precompile the headers nearly every file includes" ON)

# ccache (a Debian package) in front of the compiler, unless a launcher was chosen already. The web toolchain's
# compiler is a script ccache does not know, so web builds go without. ccache skips files built with a
# precompiled header unless told that the header's macros and the time macros may be taken as they are.
find_program(LOTESCAPE_CCACHE ccache)
if(LOTESCAPE_CCACHE AND NOT EMSCRIPTEN AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros ${LOTESCAPE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
endif()

# GLM (through the game's own Math.h, which configures it before it is read), nlohmann JSON and the standard
# headers most files include, parsed once per build instead of once per file. le_pch makes the precompiled
# header every library and program of ours reuses; it is compiled with the same flags as they are. The test
# programs share a second one that also holds GoogleTest (made by le_test_support).
set(LOTESCAPE_PCH_HEADERS
  ${CMAKE_SOURCE_DIR}/src/engine/core/Math.h <nlohmann/json.hpp>
  <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
if(LOTESCAPE_PCH)
  set(pch_source ${CMAKE_BINARY_DIR}/pch/le_pch.cpp)
  file(CONFIGURE OUTPUT ${pch_source} CONTENT "// Compiles the shared precompiled header.\n")
  add_library(le_pch OBJECT ${pch_source})
  target_link_libraries(le_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
  lotescape_warnings(le_pch)
  target_precompile_headers(le_pch PRIVATE ${LOTESCAPE_PCH_HEADERS})
endif()
