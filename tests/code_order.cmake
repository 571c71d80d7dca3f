# Fails when a program's code is not in the order of cmake/PROGRAM.order:
# what every start runs (CALLED) must lie after what a start never calls
# (UNCALLED), such as the shell's dialogs (cmake/TolvikLayout.cmake says why).
# Each is the start of a demangled name, as a regular expression.
# cmake -DNM=<nm> -DPROGRAM=<file> -DCALLED=<names> -DUNCALLED=<names> -P code_order.cmake
execute_process(COMMAND ${NM} -C --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
# The address of the function whose name (demangled) begins with NAME; a
# NAME that ends in $ is the whole name.
function(address_of name out)
  string(REGEX REPLACE "[$]$" "\n" name "${name}")
  string(REGEX MATCH "\n([0-9a-f]+) [tT] ${name}" found "\n${symbols}")
  if(NOT found)
    message(FATAL_ERROR "${PROGRAM} has no function ${name}")
  endif()
  math(EXPR value "0x${CMAKE_MATCH_1}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()
foreach(called IN LISTS CALLED)
  address_of("${called}" at_called)
  foreach(uncalled IN LISTS UNCALLED)
    address_of("${uncalled}" at_uncalled)
    if(NOT at_uncalled LESS at_called)
      string(REGEX REPLACE "[\\$(]" "" late "${uncalled}")
      string(REGEX REPLACE "[\\$(]" "" early "${called}")
      message(FATAL_ERROR "${PROGRAM}: ${late} lies after ${early}, which runs at every start")
    endif()
  endforeach()
endforeach()
