# toml++, header-only, for the driver's locked configuration and for `mnu`:
# found once, in TOLVIK_TOML_INCLUDE_DIR. The system's copy serves a cross
# build for Windows too, which must not search the system's own
# /usr/include: it gets a folder holding toml++ alone.
find_path(TOMLPLUSPLUS_INCLUDE_DIR toml++/toml.h CMAKE_FIND_ROOT_PATH_BOTH)
if(NOT TOMLPLUSPLUS_INCLUDE_DIR)
  message(FATAL_ERROR "toml++ (toml++/toml.h) not found: install libtomlplusplus-dev, or scripts/ensure-deps.sh")
endif()
set(TOLVIK_TOML_INCLUDE_DIR ${TOMLPLUSPLUS_INCLUDE_DIR})
if(CMAKE_CROSSCOMPILING)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/toml-include)
  file(CREATE_LINK ${TOMLPLUSPLUS_INCLUDE_DIR}/toml++ ${PROJECT_BINARY_DIR}/toml-include/toml++ SYMBOLIC)
  set(TOLVIK_TOML_INCLUDE_DIR ${PROJECT_BINARY_DIR}/toml-include)
endif()
