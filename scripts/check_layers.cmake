# The layering of the tree, checked (cmake -DROOT=<source tree> -P this):
# - each folder's targets link only the folders below it in LAYERS (a seam's
#   two implementations, posix and win32, terminal and wincon, side by side:
#   a folder above links the one for the system inside if(WIN32); a folder
#   of headers alone, the seams' interfaces in hostfs, is a tolvik_headers
#   target);
# - every #include "dir/..." in src/ names its own folder or a folder that
#   its CMake target links, directly or through the targets below;
# - no file in src/ includes the test harnesses ("support/..."), except the
#   fuzz targets in a fuzz/ folder beside the code they test, which are
#   test code built with the tests and checked as such.
# The sizes of the files are checked by check_file_sizes.cmake.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

# folder = the folders it may link, base at the bottom.
set(LAYERS
  "base="
  "cli=base"
  "hostfs=base"
  "posix=hostfs,base"
  "win32=hostfs,base"
  "pc=base"
  "dos=posix,win32,hostfs,base"
  "terminal=pc,posix"
  "wincon=pc"
  "screen=pc,dos"
  "lists=screen"
  "menus=lists,screen"
  "editor=menus,lists,screen"
  "shell=editor,menus,terminal,wincon,cli"
  "driver=posix,win32,cli,base"
  "tools=posix,win32,cli,base"
  "mnu=menus,driver")

# file=include that a target may use without linking its folder (none today).
set(HEADER_ONLY "")

set(errors "")
macro(fail text)
  string(APPEND errors "  ${text}\n")
endmacro()

set(folders "")
foreach(layer IN LISTS LAYERS)
  string(REPLACE "=" ";" pair "${layer}")
  list(GET pair 0 folder)
  list(LENGTH pair n)
  set(below "")
  if(n GREATER 1)
    list(GET pair 1 below)
    string(REPLACE "," ";" below "${below}")
  endif()
  list(APPEND folders ${folder})
  set("may_${folder}" ${below})
endforeach()

# Every folder below `folder` in LAYERS, into `out`.
function(layers_below folder out)
  set(seen "")
  set(todo ${may_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${may_${next}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The targets of each folder, their sources and their links.
foreach(folder IN LISTS folders)
  set(cmake_file "${ROOT}/src/${folder}/CMakeLists.txt")
  if(NOT EXISTS "${cmake_file}")
    fail("src/${folder} has no CMakeLists.txt")
    continue()
  endif()
  file(READ "${cmake_file}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "tolvik_(library|program|headers)\\([^)]*\\)" made "${text}")
  foreach(call IN LISTS made)
    string(REGEX MATCH "^tolvik_(library|program|headers)" kind "${call}")
    string(REGEX REPLACE "^tolvik_(library|program|headers)\\(|\\)$" "" call "${call}")
    string(REGEX REPLACE "[ \t\n]+" ";" call "${call}")
    list(FILTER call EXCLUDE REGEX "^$")
    list(POP_FRONT call target)
    set("folder_of_${target}" ${folder})
    list(APPEND "targets_${folder}" ${target})
    if(kind MATCHES "^tolvik_(library|headers)$")
      set("library_${folder}" ${target})
    endif()
    foreach(source IN LISTS call)
      set("target_of_src/${folder}/${source}" ${target})
    endforeach()
  endforeach()
  string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${text}")
  foreach(call IN LISTS links)
    string(REGEX REPLACE "^target_link_libraries\\(|\\)$" "" call "${call}")
    string(REGEX REPLACE "[ \t\n]+" ";" call "${call}")
    list(FILTER call EXCLUDE REGEX "^$")
    list(POP_FRONT call target)
    list(FILTER call INCLUDE REGEX "^tolvik_")
    list(APPEND "links_${target}" ${call})
  endforeach()
endforeach()

# The links point one way.
foreach(folder IN LISTS folders)
  layers_below(${folder} below)
  foreach(target IN LISTS targets_${folder})
    foreach(linked IN LISTS links_${target})
      set(to "${folder_of_${linked}}")
      if(NOT to STREQUAL folder AND NOT to IN_LIST below)
        fail("${target} (src/${folder}) links ${linked} (src/${to}), which is not below it")
      endif()
    endforeach()
  endforeach()
endforeach()

# The folders a target reaches through its links, into `out`.
function(reached target out)
  set(seen "")
  set(todo ${links_${target}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${links_${next}})
    endif()
  endwhile()
  set(result "")
  foreach(linked IN LISTS seen)
    list(APPEND result "${folder_of_${linked}}")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The includes of every file in src/.
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/src/*.in")
list(FILTER sources EXCLUDE REGEX "/fuzz/")
foreach(file IN LISTS sources)
  get_filename_component(dir "${file}" DIRECTORY)
  string(REGEX REPLACE "^src/?" "" folder "${dir}")
  if(NOT folder IN_LIST folders)
    fail("${file}: src/${folder} is not a folder of the layering")
    continue()
  endif()
  set(target "${target_of_${file}}")
  if(NOT target)
    set(target "${library_${folder}}")  # a header belongs to its folder's library
  endif()
  reached("${target}" allowed)
  list(APPEND allowed ${folder})
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "^support/")
      fail("${file} includes \"${header}\": test harnesses stay in tests/")
      continue()
    endif()
    if("${file}=${header}" IN_LIST HEADER_ONLY)
      continue()
    endif()
    get_filename_component(from "${header}" DIRECTORY)
    if(from STREQUAL "")
      fail("${file} includes \"${header}\" without its folder")
    elseif(NOT from IN_LIST allowed)
      fail("${file} includes \"${header}\", but ${target} does not link src/${from}")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "The layering is broken:\n${errors}")
endif()
list(LENGTH sources count)
message(STATUS "Layering holds for ${count} files in src/")
