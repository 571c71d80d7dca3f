# No source file over 400 lines, in src/, tests/ and bench/
# (cmake -DROOT=<source tree> -P this): a longer file holds more than one
# concept and is split by topic.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_file_sizes.cmake")
endif()

set(LIMIT 400)
set(errors "")
file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
foreach(file IN LISTS sources)
  # Empty lines count too: STRINGS would drop them.
  file(READ "${ROOT}/${file}" text)
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends lines)
  if(lines GREATER LIMIT)
    string(APPEND errors "  ${file}: ${lines} lines\n")
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "Over ${LIMIT} lines:\n${errors}")
endif()
list(LENGTH sources count)
message(STATUS "No file over ${LIMIT} lines among ${count}")
