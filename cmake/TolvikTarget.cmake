# One place for what every target of the project shares: the language level,
# the warnings, and the one include root (every include names its folder
# from src/, and the generated version header sits under the build tree).

set(TOLVIK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)

function(tolvik_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${TOLVIK_WARNINGS} ${TOLVIK_HARDENING_COMPILE})
  # Each function in its own section, so that the installed programs can
  # leave out what they never call (TolvikInstall.cmake).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()

# tolvik_library(NAME source...): a static library of one folder.
function(tolvik_library name)
  add_library(${name} STATIC ${ARGN})
  tolvik_options(${name})
  target_include_directories(${name} PUBLIC
    ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_BINARY_DIR}/generated)
endfunction()

# tolvik_program(NAME source...): an executable; links are the caller's.
function(tolvik_program name)
  add_executable(${name} ${ARGN})
  tolvik_options(${name})
  target_link_options(${name} PRIVATE ${TOLVIK_HARDENING_LINK})
endfunction()

# tolvik_headers(NAME): the interface of a seam, headers alone, whose
# implementation the build picks for the system (src/hostfs).
function(tolvik_headers name)
  add_library(${name} INTERFACE)
  target_compile_features(${name} INTERFACE cxx_std_20)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
endfunction()
