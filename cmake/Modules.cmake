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
# Headers are included by their path under src/ or app/, e.g. "engine/core/GameObject.h", "art/CarModels.h".
# A module sees only its own folders and those of the modules it uses (and what they use): its include path
# is a folder of the build tree holding links to just those, so an include that points up does not compile.
function(lotescape_module name folders)
  set(sources "")
  foreach(folder ${folders})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(visible ${folders})
  foreach(dep ${ARGN})
    if(dep MATCHES "^le_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${name} uses ${dep}, which is declared after it: declare the lower module first")
    endif()
    if(TARGET ${dep})
      get_target_property(dep_visible ${dep} LOTESCAPE_VISIBLE_FOLDERS)
      if(dep_visible)
        list(APPEND visible ${dep_visible})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  lotescape_include_root(${root} ${visible})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARGN} nlohmann_json::nlohmann_json glm::glm)
    lotescape_target_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARGN} nlohmann_json::nlohmann_json glm::glm)
  endif()
  set_target_properties(${name} PROPERTIES LOTESCAPE_VISIBLE_FOLDERS "${visible}")
endfunction()

# lotescape_include_root(root folders...): `root` made afresh with one link per folder, named by the folder's
# path under src/ or app/ (src/engine/core -> root/engine/core, app/art -> root/art).
function(lotescape_include_root root)
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    string(REGEX REPLACE "^(src|app)/" "" name ${folder})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${name} SYMBOLIC)
  endforeach()
endfunction()

# lotescape_executable(name LINK libraries... SOURCES files...): a program of ours linked against what it uses.
function(lotescape_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;SOURCES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  lotescape_target_options(${name})
endfunction()
