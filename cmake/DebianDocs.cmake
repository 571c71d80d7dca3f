# Run by CPack on its staging folder before it builds the .deb: what Debian
# asks of a package's documents and a plain `cmake --install` leaves out.
# The man pages and the changelog are compressed with gzip -9n (no name, no
# time stamp, so that the package is reproducible), and the licence is
# written out as the machine-readable copyright file.

find_program(GZIP gzip REQUIRED)
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
file(GLOB_RECURSE changelogs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/tolvik/changelog")
foreach(file IN LISTS pages changelogs)
  execute_process(COMMAND ${GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE docdirs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/tolvik")
file(READ "${CPACK_TOLVIK_LICENSE_FILE}" licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^Copyright [^\n]*\n\n" "" body "${licence}")
string(REGEX REPLACE "\n*$" "" body "${body}")
string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
string(REGEX REPLACE "\n" "\n " body "${body}")
foreach(dir IN LISTS docdirs)
  if(IS_DIRECTORY "${dir}")
    file(WRITE "${dir}/copyright"
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
         "Upstream-Name: tolvik\n"
         "\n"
         "Files: *\n"
         "Copyright: ${holder}\n"
         "License: Expat\n"
         " ${body}\n")
  endif()
endforeach()
