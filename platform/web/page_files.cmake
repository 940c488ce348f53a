# The list of the page folder's files, run after the page is built:
#   cmake -DPAGE=<page folder> -DWORKER=<service_worker.js source> -P page_files.cmake
# Writes PAGE/page_files.json (each file's size and SHA-256, and the build's hash over them) and
# PAGE/service_worker.js (the worker with that list ahead of its source), so the worker keeps
# exactly this build's files and a new build's worker differs by its bytes.
cmake_minimum_required(VERSION 3.20)
if(NOT PAGE OR NOT IS_DIRECTORY "${PAGE}" OR NOT WORKER OR NOT EXISTS "${WORKER}")
  message(FATAL_ERROR "page_files.cmake: usage: cmake -DPAGE=<folder> -DWORKER=<file> -P page_files.cmake")
endif()

get_filename_component(PAGE "${PAGE}" ABSOLUTE)
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${PAGE}" "${PAGE}/*")
list(REMOVE_ITEM names service_worker.js page_files.json)
list(SORT names)
if(NOT "index.html" IN_LIST names)
  message(FATAL_ERROR "page_files.cmake: ${PAGE} holds no index.html")
endif()

set(listing "")
set(entries "")
foreach(name IN LISTS names)
  if(name MATCHES "[\"\\\\]")
    message(FATAL_ERROR "page_files.cmake: ${name}: a quote or backslash in a file's name")
  endif()
  file(SIZE "${PAGE}/${name}" size)
  file(SHA256 "${PAGE}/${name}" digest)
  string(APPEND listing "${name} ${size} ${digest}\n")
  if(entries)
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries "    \"${name}\": {\"size\": ${size}, \"sha256\": \"${digest}\"}")
endforeach()
string(SHA256 build "${listing}")
set(json "{\n  \"build\": \"${build}\",\n  \"files\": {\n${entries}\n  }\n}\n")

# Written only when changed, so an unchanged page keeps its files' times.
function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

file(READ "${WORKER}" worker)
write_if_changed("${PAGE}/page_files.json" "${json}")
write_if_changed("${PAGE}/service_worker.js"
                 "// Made by page_files.cmake: this build's files.\nconst torvaPage = ${json}\n${worker}")
