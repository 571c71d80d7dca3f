# Fails when the shell's code is not in the order of cmake/tolvik.order:
# what every start runs (main, the menu loop) must lie after the dialogs,
# which a start never calls (cmake/TolvikLayout.cmake says why).
# cmake -DNM=<nm> -DPROGRAM=<tolvik> -P code_order.cmake
execute_process(COMMAND ${NM} -C --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
# The address of the function whose name (demangled) begins with NAME.
function(address_of name out)
  string(REGEX MATCH "\n([0-9a-f]+) [tT] ${name}" found "\n${symbols}")
  if(NOT found)
    message(FATAL_ERROR "${PROGRAM} has no function ${name}")
  endif()
  math(EXPR value "0x${CMAKE_MATCH_1}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()
foreach(called IN ITEMS "main\n" "tolvik::RunShell\\(")
  address_of("${called}" at_called)
  foreach(uncalled IN ITEMS "tolvik::AddEntry\\(" "tolvik::ModifyEntry\\(" "tolvik::MoveEntry\\(" "tolvik::DeleteEntry\\(")
    address_of("${uncalled}" at_uncalled)
    if(NOT at_uncalled LESS at_called)
      string(REGEX REPLACE "[\\\n(]" "" late "${uncalled}")
      string(REGEX REPLACE "[\\\n(]" "" early "${called}")
      message(FATAL_ERROR "${PROGRAM}: ${late} lies after ${early}, which runs at every start")
    endif()
  endforeach()
endforeach()
