# No mutable state at namespace scope in the folders of the running shell
# (cmake -DROOT=<source tree> -P this). The shell's state lives in objects
# that the program entry makes and passes by reference (shell/shell_state.h,
# pc/pc.h, screen/console.h); a global variable, an `extern` of one or an
# alias (`inline T& Name = ...`) there would bring back state that no
# signature shows and that a test would have to reset. Namespace scope is
# column 0 in this tree's layout; constants (const, constexpr) and functions
# pass. The fuzz targets, test code, are not looked at.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_shell_state.cmake")
endif()

set(FOLDERS pc screen lists menus editor shell)

set(errors "")
set(count 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/src/${folder}/*.h" "${ROOT}/src/${folder}/*.cpp")
  foreach(file IN LISTS sources)
    math(EXPR count "${count} + 1")
    # A line holding ";" comes as several items; only the first piece of a
    # line starts in column 0 with a letter.
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[A-Za-z_]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[A-Za-z_]")
        continue()
      endif()
      if(line MATCHES "^(using|typedef|namespace|class|struct|enum|union|template|friend|static_assert|public|private|protected)[ ;:{(<]")
        continue()
      endif()
      if(line MATCHES "(^|[ (<])(const|constexpr|consteval|constinit)[ &*]")
        continue()
      endif()
      # A function: a parenthesis before any initialiser.
      string(REGEX REPLACE "=.*" "" head "${line}")
      if(head MATCHES "\\(")
        continue()
      endif()
      string(APPEND errors "  ${file}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Mutable state at namespace scope; keep it in the shell's objects:\n${errors}")
endif()
message(STATUS "No namespace-scope state in ${count} files of the shell's folders")
