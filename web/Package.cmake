# Makes the served folder of the web build from the linked game (cmake -P, after each link):
#   - the program's files get their content's hash in their names (lotescape.<hash>.js/.wasm/.data), so a
#     browser may keep them for a year and two builds never share a name; stale ones of earlier builds go;
#   - index.html is the page template with the names of this build, its icons and its manifest;
#   - sw.js is the service worker with this build's hash and the list of every file to keep offline;
#   - every text and program file gets a gzip -9 and a brotli copy beside it for the server to send.
# Arguments: -DDIR=<served folder> -DAPP=<program name> -DTEMPLATE=<configured page> -DWEB=<web/ sources>
#            -DBROTLI=<brotli program> -DGZIP=<gzip program>
cmake_minimum_required(VERSION 3.20)

# The data packager writes a random id into the program's JavaScript at each link (it names a cache we do not
# use); the data's own hash stands in for it, so a link of the same sources gives the same files and players
# keep the build they have.
file(SHA256 ${DIR}/${APP}.data data_sum)
file(READ ${DIR}/${APP}.js program)
string(REGEX REPLACE "\"package_uuid\":\"[^\"]*\"" "\"package_uuid\":\"${data_sum}\"" program "${program}")
file(WRITE ${DIR}/${APP}.js "${program}")

set(hashed_files)
set(names_json "")
foreach(ext js wasm data)
  file(SHA256 ${DIR}/${APP}.${ext} sum)
  string(SUBSTRING ${sum} 0 12 short)
  set(name ${APP}.${short}.${ext})
  file(GLOB stale ${DIR}/${APP}.????????????.${ext} ${DIR}/${APP}.????????????.${ext}.gz
       ${DIR}/${APP}.????????????.${ext}.br)
  foreach(old ${stale})
    get_filename_component(old_name ${old} NAME)
    if(NOT old_name MATCHES "^${APP}\\.${short}\\.")
      file(REMOVE ${old})
    endif()
  endforeach()
  file(COPY_FILE ${DIR}/${APP}.${ext} ${DIR}/${name} ONLY_IF_DIFFERENT)
  list(APPEND hashed_files ${name})
  string(APPEND names_json "\"${APP}.${ext}\": \"${name}\", ")
endforeach()
# The page registers the worker only where the build made one.
string(APPEND names_json "\"sw\": \"sw.js\"")

file(READ ${TEMPLATE} page)
string(REGEX REPLACE "\\{[^}]*\\} /\\* the build's files \\*/" "{${names_json}} /* the build's files */" page "${page}")
# The installed game's icons and manifest (pages of the test programs have none).
string(REPLACE "<link rel=\"icon\" href=\"data:,\">\n<!-- the build's links -->"
  "<link rel=\"icon\" href=\"icons/icon-48.png\">\n<link rel=\"apple-touch-icon\" href=\"icons/apple-touch-icon.png\">\n<link rel=\"manifest\" href=\"manifest.webmanifest\">"
  page "${page}")
file(WRITE ${DIR}/index.html.new "${page}")
file(COPY_FILE ${DIR}/index.html.new ${DIR}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/index.html.new)
file(COPY_FILE ${WEB}/manifest.webmanifest ${DIR}/manifest.webmanifest ONLY_IF_DIFFERENT)

# Every file the page loads, with its size: the worker keeps exactly these. (The larger icons are the
# launcher's, fetched once when the game is installed.)
set(kept index.html manifest.webmanifest ${hashed_files} icons/icon-48.png)
set(files_json "")
set(build_sums "")
foreach(path ${kept})
  file(SIZE ${DIR}/${path} bytes)
  file(SHA256 ${DIR}/${path} sum)
  string(APPEND build_sums ${sum})
  string(APPEND files_json "[\"${path}\", ${bytes}], ")
endforeach()
string(REGEX REPLACE ", $" "" files_json "${files_json}")
string(SHA256 build "${build_sums}")
string(SUBSTRING ${build} 0 12 build)
file(READ ${WEB}/sw.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "[${files_json}]" worker "${worker}")
file(WRITE ${DIR}/sw.js.new "${worker}")
file(COPY_FILE ${DIR}/sw.js.new ${DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/sw.js.new)

# Pre-compressed copies, remade only where the file is newer than its copy.
foreach(path index.html sw.js manifest.webmanifest ${hashed_files})
  set(file ${DIR}/${path})
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot gzip ${file}")
    endif()
  endif()
  if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot brotli ${file}")
    endif()
  endif()
endforeach()
message(STATUS "web build ${build}: ${hashed_files}")
