# Sanitizers and fuzzing.
#
# -DTOLVIK_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report.
# -DTOLVIK_FUZZ=ON (clang only, in a build folder of its own configured
# with CXX=clang++) adds the libFuzzer targets under build/fuzz/ and
# implies the sanitizers. Without it, each fuzz target is still built as a
# replay program that feeds its corpus (the seeds and every crash kept)
# through the harness once, as a regular test.

option(TOLVIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TOLVIK_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(TOLVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOLVIK_FUZZ needs clang: configure a build folder of its own with CXX=clang++")
  endif()
  set(TOLVIK_SANITIZE ON)
  # C++ only: the benchmark's C floor program may come from another compiler.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsanitize=fuzzer-no-link>)
endif()

if(TOLVIK_SANITIZE)
  # The library's own checks catch an index past an array (a write off the screen).
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# tolvik_fuzzer(NAME CORPUS-FOLDER source...): a fuzz target, or its replay
# program and test. Links are the caller's (target_link_libraries NAME).
function(tolvik_fuzzer name corpus)
  add_executable(${name} ${ARGN})
  tolvik_options(${name})
  target_link_libraries(${name} PRIVATE tolvik_fuzz_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(TOLVIK_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE tolvik_fuzz_replay)
  endif()
  # Every file of the corpus once: the seeds and the crashes kept there.
  add_test(NAME fuzz.${name}.corpus COMMAND ${name} -runs=0 ${corpus})
  # The one list of targets and their corpus folders: fuzz.sh reads it.
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${name} ${corpus}\n")
endfunction()

# A fresh list at every configure, before the targets add their lines.
file(REMOVE ${CMAKE_BINARY_DIR}/fuzz/targets.txt)
