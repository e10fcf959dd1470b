# Warnings and sanitizers for the project's own targets only.
function(lotescape_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation that cannot happen (a known false
  # positive of that release), on ordinary code such as "text" + std::to_string(n). With a precompiled header it
  # also stops treating the inlined library code as a system header's and reports such copies as oversized, over-read
  # or out of bounds; clang (the fuzz build) still checks bounds over the whole tree.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
    if(LOTESCAPE_PCH)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
  if(LOTESCAPE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lotescape_target_options(target [PCH_FROM owner]): our warnings, and the precompiled headers of `owner`
# (le_pch unless told; see BuildSpeed.cmake).
function(lotescape_target_options target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PCH_FROM" "")
  lotescape_warnings(${target})
  if(LOTESCAPE_PCH)
    if(NOT arg_PCH_FROM)
      set(arg_PCH_FROM le_pch)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${arg_PCH_FROM})
  endif()
endfunction()

if(EMSCRIPTEN)
  # Its library has only the experimental coroutine header, which clang 14 flags as deprecated. Exceptions stay
  # on: hostile JSON is rejected by catching the parser's exceptions (as JavaScript's: the page bot's
  # asyncify cannot go with WebAssembly's own). The page is downloaded on a phone's network, so the code is
  # built for size.
  add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions -Oz -flto)
  add_link_options(-fexceptions -Oz -flto -sMALLOC=emmalloc)
endif()

if(LOTESCAPE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lotescape_module(name folder deps...): a static library of every .cpp in the folder (recursively).
# A folder list in quotes ("src/a;src/b") makes one library of several folders.
# Headers are included by their path under src/, tools/ or app/, e.g. "engine/core/GameObject.h", "art/CarModels.h".
function(lotescape_module name folders)
  set(sources "")
  foreach(folder ${folders})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(includes ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/app)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${ARGN} nlohmann_json::nlohmann_json glm::glm)
    lotescape_target_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARGN} nlohmann_json::nlohmann_json glm::glm)
  endif()
  endfunction()

# lotescape_executable(name LINK libraries... SOURCES files...): a program of ours linked against what it uses.
function(lotescape_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;SOURCES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  lotescape_target_options(${name})
endfunction()
