# Fails when a program defines a symbol of test code: a harness, a test
# double or a fault hook must never be linked into what is shipped.
# cmake -DNM=<nm> -DPROGRAMS=<file;file> -P no_test_symbols.cmake
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${NM} -C --defined-only ${program}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${program}")
  endif()
  string(TOLOWER "${symbols}" symbols)
  string(REPLACE "default" "" symbols "${symbols}")  # a word, not a fault
  # A sanitizer build links the sanitizers' run-time (its own "fake stack"
  # and test hooks) and names of functions for the library's checks.
  string(REGEX REPLACE "[^\n]*(__asan|__sanitizer|__ubsan|__lsan|__pretty_function__)[^\n]*" "" symbols "${symbols}")
  string(REGEX MATCHALL "[^\n]*(test|fault|inject|headless|scratch|fake)[^\n]*" found "${symbols}")
  if(found)
    list(JOIN found "\n" lines)
    message(FATAL_ERROR "${program} carries test code:\n${lines}")
  endif()
endforeach()
